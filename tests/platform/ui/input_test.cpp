/*
 * Drives the UI with simulated input and checks which listeners and components react. Tests build
 * a small canvas, send presses, moves, taps, keys or text through the current EventSystem, and
 * compare what listeners recorded. Pointer and text events take effect at once, without a frame,
 * whereas the back button is observed from a component's Update and so needs frames to run. Points
 * are in pixels of a 1000 by 1000 screen whose centre is (500, 500).
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "support/engine_fixture.h"
#include "ui_helpers.h"

using engine::Vector2;
using ui_test::OverlayCanvas;
using ui_test::RectSpec;
using ui_test::UiObject;

namespace {

class InputTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { eng().SetScreenSize(1000, 1000); }
  engine::Button* MakeButton(engine::Object* parent, const std::string& name, RectSpec spec) {
    engine::Object* o = UiObject(parent, name, spec);
    o->AddComponent<engine::Image>();
    auto* b = o->AddComponent<engine::Button>();
    // The name is captured by copy because the listener outlives this call; the clicks of all
    // buttons go into one list, which keeps their order.
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  engine::EventSystem& events() { return engine::EventSystem::Current(); }
  std::vector<std::string> clicks;
};

TEST_F(InputTest, TapPressesExactlyTheButtonUnderThePointer) {
  engine::Object* root = OverlayCanvas("Canvas");
  // Spans x 250 to 350, and B spans 650 to 750, so a tap at 500 meets neither.
  engine::Button* a = MakeButton(root, "A", RectSpec().Pos({-200, 0}).Size({100, 100}));
  MakeButton(root, "B", RectSpec().Pos({200, 0}).Size({100, 100}));
  // A label on a button takes the tap for the button.
  UiObject(a->gameObject(), "Label", RectSpec().Size({50, 50}))->AddComponent<engine::Image>();
  events().Tap({300, 500});
  events().Tap({700, 500});
  events().Tap({500, 500});  // between the two
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));

  // Released elsewhere: no click. Not interactable: no click, but still in the way.
  events().PointerDown({300, 500});
  // Press on A and release on B must count for neither button.
  events().PointerUp({700, 500});
  a->interactable = false;
  events().Tap({300, 500});
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(a->Click());
  root->AddComponent<engine::CanvasGroup>()->interactable = false;
  // The button's own flag is turned back on so that only the group above it can refuse the click.
  a->interactable = true;
  EXPECT_FALSE(a->Click()) << "a group that forbids use holds for the buttons below";
}

TEST_F(InputTest, PointerDownReachesATriggerOnAnyRect) {
  engine::Object* root = OverlayCanvas("Canvas");
  engine::Object* area = UiObject(root, "Area", RectSpec().Size({200, 200}));
  // A fully transparent image still receives the press.
  area->AddComponent<engine::Image>()->color.a = 0;
  auto* trigger = area->AddComponent<engine::PointerDownTrigger>();
  std::vector<Vector2> downs;
  trigger->onPointerDown.AddListener([&](const engine::PointerEventData& d) { downs.push_back(d.position); });
  events().PointerDown({510, 490});
  EXPECT_EQ(downs, (std::vector<Vector2>{{510, 490}})) << "on the press, before any release";
  events().PointerUp({510, 490});
  // A disabled trigger stays silent even for a complete tap, so the count remains at 1.
  trigger->set_enabled(false);
  events().Tap({510, 490});
  EXPECT_EQ(downs.size(), 1u);
}

TEST_F(InputTest, DraggingAScrollViewMovesItsContentAndCancelsTheRowClick) {
  engine::Object* root = OverlayCanvas("Canvas");
  engine::Object* view = UiObject(root, "View", RectSpec().Size({200, 200}));
  view->AddComponent<engine::Image>();
  engine::Object* content =
      UiObject(view, "Content", RectSpec().AnchorMin({0, 1}).AnchorMax({1, 1}).Pivot({0.5f, 1}).Size({0, 1000}));
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  MakeButton(content, "Row", RectSpec().AnchorMin({0.5f, 1}).AnchorMax({0.5f, 1}).Pivot({0.5f, 1}).Size({200, 100}));

  events().PointerDown({500, 560});
  events().PointerMove({500, 565});  // under the threshold: still a tap
  // The distance covered before this point is not applied to the content. Only the next move
  // counts: 660 - 620 = 40.
  events().PointerMove({500, 620});  // the drag begins here
  events().PointerMove({500, 660});
  events().PointerUp({500, 660});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, 40) << "moved from where the drag began";

  // Dragged past the end: held at the end.
  events().PointerDown({500, 500});
  // This smaller move starts the drag, so that the jump after it counts as scrolling: 40 + 1480
  // would be 1520, and the content stops at 800.
  events().PointerMove({500, 520});
  events().PointerMove({500, 2000});
  events().PointerUp({500, 2000});
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, 800);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

  // 1 is the top and 0 the bottom. Back at the top, the row covers y 500 to 600 again and lies
  // under the tap.
  scroll->set_verticalNormalizedPosition(1);
  events().Tap({500, 560});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row"}));
}

TEST_F(InputTest, BackButtonIsDownDuringTheNextFrameOnly) {
  struct Watcher : engine::Component {
    std::vector<int64_t> frames;
    void Update() override {
      if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) frames.push_back(engine::Time::frameCount());
    }
  };
  auto* w = engine::NewObject("W")->AddComponent<Watcher>();
  Step();
  // Pressed between frames, after frame 1. The watcher sees it in frame 2 and no longer in frames
  // 3 and 4.
  events().PressBack();
  RunFrames(3);
  EXPECT_EQ(w->frames, (std::vector<int64_t>{2}));
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
}

TEST_F(InputTest, InputFieldTakesTypedTextWhileFocused) {
  engine::Object* root = OverlayCanvas("Canvas");
  engine::Object* o = UiObject(root, "Field", RectSpec().Size({300, 60}));
  o->AddComponent<engine::Image>();
  engine::Object* label = UiObject(o, "Text", RectSpec().Size({300, 60}));
  auto* text = label->AddComponent<engine::Text>();
  auto* field = o->AddComponent<engine::InputField>();
  field->textComponent = text;
  field->characterLimit = 4;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  // Text typed with no field focused is dropped, not kept for the field that gets the focus later.
  events().TypeText("ignored");
  field->DeactivateInputField();  // no edit under way: nothing ends
  events().Tap({500, 500});
  // Stops here on failure, since the typing below means nothing without the focus.
  ASSERT_TRUE(field->isFocused());
  events().TypeText("né");
  // Only part of this fits: after "né" there is room for two characters, so the "r" is dropped. In
  // UTF-8 "é" takes two bytes, and a limit in bytes would have stopped at "néw".
  events().TypeText("wer");
  EXPECT_EQ(field->text(), "néwe") << "the limit counts characters, not bytes";
  events().Backspace();
  // Read from the label, which shows that edits reach the text component as well as the field.
  EXPECT_EQ(text->text, "néw");
  events().Tap({10, 10});  // outside
  EXPECT_FALSE(field->isFocused());
  // Losing the focus reports the final text exactly once; the earlier deactivation added no entry.
  EXPECT_EQ(ended, (std::vector<std::string>{"néw"}));
}

}  // namespace
