/*
 * Checks the message box from the record that describes it to the popup on screen. A
 * MessageBoxData goes in through UIUtils or straight through the popup manager, and the tests read
 * buttons, texts, layer and order from the open box. Other tests tap its buttons and count which
 * actions ran and when. A test steps one frame before it taps, because the buttons get their
 * listeners in the first frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "popup_test_support.h"
#include "screens/popups/msg_box_controller.h"
#include "screens/popups/msg_box_texture.h"
#include "screens/popups/ui_constants.h"
#include "screens/ui_utils/ui_utils_msg_box.h"

namespace {

using popup_test::PopupTest;

class MsgBoxTest : public PopupTest {
 protected:
  MsgBoxBase* Box() {
    // The box sits in the table under its bare path, with no suffix. Null is how the tests see
    // that it has closed, so a pointer taken earlier must not be used after that.
    auto it = popups().uiPool.find(UIConstants::UIMsgBox);
    return it == popups().uiPool.end() ? nullptr : dynamic_cast<MsgBoxBase*>(it->second.get());
  }
  static bool Visible(const MsgBoxBase* box, const std::string& path) {
    engine::Object* o = Child(box, path);
    // A child that does not exist counts as not visible, and so does one whose parent is switched
    // off.
    return o && o->activeInHierarchy();
  }
};

TEST_F(MsgBoxTest, TextsAndFlagsDecideButtonsBackdropAndLayer) {
  struct Case {
    const char* name;
    const char* yes;
    const char* no;
    bool hideClose, hideOutSide, top;
    bool yesShown, noShown, closeShown, backdropUsable;
    const char* layer;
    int order;
  };
  // Each box is opened in a fresh run, so every plain box takes order 3.
  const Case cases[] = {
      {"both buttons", "OK", "Cancel", false, false, false, true, true, true, true, "UILayer", 3},
      {"yes only", "OK", "", false, false, false, true, false, true, true, "UILayer", 3},
      {"no only", "", "Cancel", false, false, false, false, true, true, true, "UILayer", 3},
      {"no button at all", "", "", false, false, false, false, false, true, true, "UILayer", 3},
      {"close hidden", "OK", "", true, false, false, true, false, false, true, "UILayer", 3},
      {"backdrop ignores taps", "OK", "", false, true, false, true, false, true, false, "UILayer", 3},
      {"on top of everything", "OK", "", false, false, true, true, false, true, true, "UITop", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartRun();
    MessageBoxData data;
    data.title = "notice";
    data.message = "no_internet";
    data.yesText = c.yes;
    data.noText = c.no;
    data.hideCloseBtn = c.hideClose;
    data.hideOutSideBtn = c.hideOutSide;
    data.uiTopLayer = c.top;
    UIUtils::ShowMsgBox(data);
    MsgBoxBase* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Visible(box, "Root/Buttons/BtnYes"), c.yesShown);
    EXPECT_EQ(Visible(box, "Root/Buttons/BtnNo"), c.noShown);
    EXPECT_EQ(Visible(box, "Root/BtnClose"), c.closeShown);
    EXPECT_TRUE(Visible(box, "Backdrop"));  // a disabled backdrop stays visible
    // Usable is checked apart from visible: hideOutSideBtn takes away the taps and leaves the
    // dimmed picture.
    EXPECT_EQ(ButtonAt(box, "Backdrop")->IsInteractable(), c.backdropUsable);
    EXPECT_EQ(box->canvas->sortingLayerName, c.layer);
    EXPECT_EQ(box->canvas->sortingOrder, c.order);
    Step();
    TapBackdrop(box);
    RunFor(0.5);
    // In the case with the unusable backdrop the box is still open here. The RestartRun of the
    // next case clears it away.
    EXPECT_EQ(Box() == nullptr, c.backdropUsable) << "a backdrop tap closes the box only when it is usable";
  }
}

TEST_F(MsgBoxTest, NoticesShowTheirTranslatedTexts) {
  struct Case {
    const char* name;
    void (*open)();
    const char* title;
    const char* message;
  };
  const Case cases[] = {
      {"no internet", UIUtils::NoInternetConnection, "Notice",
       "No internet connection. Please check your network and try again."},
      {"unexpected error", UIUtils::UnExpectedErrorNotice, "Oops", "Something went wrong. Please try again later."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartRun();
    c.open();
    MsgBoxBase* box = Box();
    ASSERT_NE(box, nullptr);
    // The expected strings are the translated ones, so this also fails when a text key is shown
    // raw or a term is missing from the copied resources.
    EXPECT_EQ(TextAt(box, "Root/Title"), c.title);
    EXPECT_EQ(TextAt(box, "Root/Message"), c.message);
    EXPECT_EQ(TextAt(box, "Root/Buttons/BtnYes/Label"), "OK");
    EXPECT_FALSE(Child(box, "Root/Buttons/BtnNo")->activeSelf());
  }
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(MsgBoxTest, ButtonsRunTheirActionBeforeClosingAndOnlyOnce) {
  std::vector<std::string> seen;
  MessageBoxData data;
  data.yesText = "OK";
  data.noText = "OK";
  // Box() is asked while the action runs, so the entry records whether the table still held the
  // box at that moment.
  data.chooseYes = [&] { seen.push_back(Box() ? "yes, box open" : "yes, box gone"); };
  data.chooseNo = [&] { seen.push_back("no"); };
  UIUtils::ShowMsgBox(data);
  MsgBoxBase* box = Box();
  Step();
  ASSERT_TRUE(Tap(box, "Root/Buttons/BtnYes"));
  // The results of these two taps are left unchecked, since the closing box may refuse them. What
  // counts is that `seen` gets no further entry, neither a second yes nor a no.
  Tap(box, "Root/Buttons/BtnYes");
  Tap(box, "Root/Buttons/BtnNo");
  RunFor(0.5);
  EXPECT_EQ(seen, std::vector<std::string>{"yes, box open"});
  EXPECT_EQ(Box(), nullptr);
}

TEST_F(MsgBoxTest, TheOutsideActionRunsOnceAfterTheClosingStarted) {
  int outside = 0;
  bool hidingWhenRun = false;
  MessageBoxData data;
  data.chooseOutside = [&] {
    ++outside;
    // Relies on the box still being in the table while it animates out. The yes action is checked
    // only for an open box, whereas this one has to find the hiding already begun.
    hidingWhenRun = Box()->isHiding();
  };
  UIUtils::ShowMsgBox(data);
  MsgBoxBase* box = Box();
  Step();
  ASSERT_TRUE(TapBackdrop(box));
  TapBackdrop(box);
  RunFor(0.5);
  EXPECT_EQ(outside, 1);
  EXPECT_TRUE(hidingWhenRun);
  EXPECT_EQ(Box(), nullptr);
}

TEST_F(MsgBoxTest, AReplacedCloseRunsItsActionAndHidesOnce) {
  int closeAction = 0;
  MessageBoxData data;
  data.chooseClose = [&] { ++closeAction; };
  UIUtils::ShowMsgBox(data);
  MsgBoxBase* box = Box();
  Step();
  // Exactly one listener shows that chooseClose takes the place of the plain close instead of
  // being added to it. With two, a tap would ask for the hide twice.
  EXPECT_EQ(ButtonAt(box, "Root/BtnClose")->onClick.listenerCount(), 1u);
  ASSERT_TRUE(Tap(box, "Root/BtnClose"));
  EXPECT_TRUE(box->isHiding());
  Tap(box, "Root/BtnClose");
  RunFor(0.5);
  EXPECT_EQ(closeAction, 1);
  EXPECT_EQ(Box(), nullptr);
}

TEST_F(MsgBoxTest, RevertedButtonsPutYesBehindNo) {
  MessageBoxData data;
  data.yesText = "OK";
  data.noText = "OK";
  data.revertBtn = true;
  UIUtils::ShowMsgBox(data);
  // Index 1 is the second place among the children, so BtnYes now comes after the first button in
  // the row.
  EXPECT_EQ(Child(Box(), "Root/Buttons")->GetChild(1)->name(), "BtnYes");
}

TEST_F(MsgBoxTest, TheMessageTakesItsParameters) {
  // Replaces the terms in the temporary copy of the resources, and does so before the box opens
  // and looks its texts up. "greet" has a {[NAME]} slot that the parameters fill with Ann, while
  // "hi" has none and must come out unchanged.
  WriteTemplate("localization/terms", R"json({"languages": [{"name": "English", "code": "en"}],
    "terms": {"greet": ["Hello {[NAME]}"], "hi": ["Hi"]}})json");
  MessageBoxData data;
  data.message = "greet";
  data.msgI18n_params = I18nParams{{"NAME", "Ann"}};
  data.title = "hi";
  UIUtils::ShowMsgBox(data);
  Step();
  EXPECT_EQ(TextAt(Box(), "Root/Message"), "Hello Ann");
  EXPECT_EQ(TextAt(Box(), "Root/Title"), "Hi");
}

TEST_F(MsgBoxTest, ThePictureKindShowsItsIconAndSecondTitle) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "gift";
  MessageBoxData data;
  data.title = "notice";
  data.spriteIcon = sprite;
  // UIUtils opens the plain box, so this kind is opened through the manager, with the same record
  // as its argument.
  popups().OpenPopup("Prefabs/UI/Map/UIMsgBoxTexture", nullptr, data);
  auto* box = dynamic_cast<MsgBoxTexture*>(popups().uiPool["Prefabs/UI/Map/UIMsgBoxTexture"].get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->imgIcon->sprite, sprite);
  EXPECT_TRUE(box->imgIcon->preserveAspect);
  // One title in the record feeds two labels, the one at the picture and the usual one, and both
  // are translated.
  EXPECT_EQ(TextAt(box, "Root/PictureTitle"), "Notice");
  EXPECT_EQ(TextAt(box, "Root/Title"), "Notice");
}

TEST_F(MsgBoxTest, ABoxWithoutItsRecordShowsTheTemplateAsItIs) {
  // The int 42 is not a MessageBoxData. The box must still open, and its optional record stays
  // empty.
  popups().OpenPopup(UIConstants::UIMsgBox, nullptr, 42);
  ASSERT_NE(Box(), nullptr);
  EXPECT_FALSE(Box()->msgBoxData.has_value());
}

}  // namespace
