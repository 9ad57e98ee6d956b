/*
 * Checks two short-lived labels: a tip that drifts 40 units and goes by itself after about a
 * second, and a hint that stays until a press. The tests create them through the static Create
 * functions and move time on with Step or RunFor. Create's result is not used for tips, so they
 * are found by searching the scene. A test that reads the first tip found therefore needs the
 * earlier one gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../popups/popup_test_support.h"
#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "screens/tips/hint_text.h"
#include "screens/tips/tip_text.h"

namespace {

using popup_test::PopupTest;

class TipsTest : public PopupTest {
 protected:
  std::vector<TipText*> Tips() { return engine::FindObjectsOfType<TipText>(); }
};

TEST_F(TipsTest, TheLabelDriftsByDirectionThenTheTipGoes) {
  struct Case {
    const char* name;
    TipDirection direction;
    engine::Vector2 drift;
  };
  // Up is positive y. A direction outside the enum drifts like Left instead of staying still.
  const Case cases[] = {
      {"up", TipDirection::Up, {0, 40}},
      {"down", TipDirection::Down, {0, -40}},
      {"right", TipDirection::Right, {40, 0}},
      {"left", TipDirection::Left, {-40, 0}},
      {"an undefined value", static_cast<TipDirection>(9), {-40, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TipText::Create(nullptr, c.direction, "no_video_available");
    // A count of one also shows that the previous row's tip has left the scene.
    ASSERT_EQ(Tips().size(), 1u);
    TipText* tip = Tips()[0];
    // The reference can still be asked whether the tip is alive after its destruction, when the
    // plain pointer must no longer be used.
    engine::Ref<TipText> ref = tip;
    engine::RectTransform* label = tip->txtMsg->rectTransform();
    engine::Vector2 start = label->anchoredPosition();
    EXPECT_EQ(tip->txtMsg->text, "No video available right now.");
    // The drift is measured just before the tip goes. Even at a steady pace the label would have
    // covered 39.6 of its 40 units by now, well within the tolerance of 1.5; the next 0.1 s takes
    // the tip past its end.
    RunFor(0.99);
    engine::Vector2 end = label->anchoredPosition();
    EXPECT_NEAR(end.x - start.x, c.drift.x, 1.5);
    EXPECT_NEAR(end.y - start.y, c.drift.y, 1.5);
    RunFor(0.1);
    EXPECT_FALSE(ref.alive());
  }
}

TEST_F(TipsTest, ATipGoesToItsPointOrToThePopupCanvas) {
  TipText::Create(nullptr, TipDirection::Up, "no_video_available");
  EXPECT_EQ(Tips()[0]->gameObject()->parent(), popups().UiCanvas());
  // The first tip is destroyed and a frame passes, so the only tip found below is the one made for
  // the button.
  engine::Destroy(Tips()[0]->gameObject());
  Step();

  engine::Object* button = popups().UiCanvas()->CreateChild("Button");
  engine::MakeRectTransform(button)->set_anchoredPosition({100, 200});
  TipText::Create(button->transform(), TipDirection::Up, "no_video_available", nullptr, nullptr, std::nullopt, -1, -1,
                  5, 7);
  TipText* tip = Tips()[0];
  EXPECT_EQ(tip->gameObject()->parent(), button);
  // The local position is the point's world position plus the margins.
  engine::Vector3 world = button->transform()->position();
  EXPECT_NEAR(tip->transform()->localPosition().x, world.x + 5, 0.01);
  EXPECT_NEAR(tip->transform()->localPosition().y, world.y + 7, 0.01);
}

TEST_F(TipsTest, OnlyTheGivenLabelSizeChanges) {
  // The -1 keeps the template's width of 640, while 120 replaces the height.
  TipText::Create(nullptr, TipDirection::Up, "x", nullptr, nullptr, std::nullopt, -1, 120);
  engine::Vector2 size = Tips()[0]->txtMsg->rectTransform()->size();
  EXPECT_FLOAT_EQ(size.x, 640);
  EXPECT_FLOAT_EQ(size.y, 120);
}

TEST_F(TipsTest, TheEndActionRunsBeforeTheTipIsDestroyed) {
  bool tipThereAtEnd = false;
  // The flag turns true only if the action runs while the tip can still be found; it stays false
  // if the action comes too late or not at all.
  TipText::Create(nullptr, TipDirection::Up, "x", nullptr, [&] { tipThereAtEnd = !Tips().empty(); });
  RunFor(1.2);
  EXPECT_TRUE(tipThereAtEnd);
  EXPECT_TRUE(Tips().empty());
}

TEST_F(TipsTest, AMissingTemplateShowsNothingQuietly) {
  // The template is deleted before the first Create of this test, so there is nothing to build a
  // tip from.
  std::filesystem::remove(dir_.path() / "Prefabs/UI/Common/UITips.json");
  TipText::Create(nullptr, TipDirection::Up, "x");
  EXPECT_TRUE(Tips().empty());
  EXPECT_TRUE(log().Errors().empty());
}

class HintTest : public PopupTest {
 protected:
  // The middle of a 1080 by 1920 screen.
  engine::Vector2 Centre() const { return {540, 960}; }
};

TEST_F(HintTest, AHintShowsATranslationOrAReadyText) {
  HintText* termHint = HintText::Create(popups().UiCanvas(), {0, 0, 0}, "no_video_available");
  ASSERT_NE(termHint, nullptr);
  EXPECT_EQ(termHint->txtMsg->text, "No video available right now.");
  // A text that matches no term is shown as it stands, and the failed lookup logs no error.
  termHint->SetText("Unlocks soon!");
  EXPECT_EQ(termHint->txtMsg->text, "Unlocks soon!");
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(HintTest, AnyPressRemovesTheHint) {
  struct Case {
    const char* name;
    bool release;
  };
  // The first row shows that pressing down is enough; the hint does not wait for the release.
  for (const Case& c : {Case{"a press alone", false}, Case{"a full tap", true}}) {
    SCOPED_TRACE(c.name);
    engine::Ref<HintText> hint = HintText::Create(popups().UiCanvas(), {0, 0, 0}, "x");
    Step();
    auto& input = engine::EventSystem::Current();
    input.PointerDown(Centre());
    if (c.release) input.PointerUp(Centre());
    Step();
    EXPECT_FALSE(hint.alive());
    // The pointer is lifted after the check, so the next row does not start with a press still
    // held.
    if (!c.release) input.PointerUp(Centre());
  }
}

TEST_F(HintTest, AMovedHintSitsUnderItsNewParent) {
  HintText* hint = HintText::Create(popups().UiCanvas(), {10, 20, 0}, "x");
  engine::Object* other = popups().UiCanvas()->CreateChild("Other");
  // The scale is set to 2 beforehand to show that SetPos puts it back to 1 and does not carry it
  // to the new parent.
  hint->transform()->set_localScale({2, 2, 2});
  hint->SetPos(other, {-30, 40, 0});
  EXPECT_EQ(hint->gameObject()->parent(), other);
  EXPECT_EQ(hint->transform()->localPosition(), (engine::Vector3{-30, 40, 0}));
  EXPECT_EQ(hint->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

}  // namespace
