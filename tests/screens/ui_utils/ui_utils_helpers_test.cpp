/*
 * Checks the small UIUtils helpers: item prefixes, hex colours, alpha, counting animations,
 * scrolling to a target, and clearing or resetting objects. The pure conversions run as plain
 * tests over tables of inputs. The others need live objects, so they use an engine fixture, build
 * a small canvas, call the helper and read the changed component back. Where a result takes time,
 * the test advances the engine with Step or RunFor before it looks.
 */
#include "screens/ui_utils/ui_utils_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_helpers.h"
#include "support/engine_fixture.h"

namespace {

// Adds nothing to EngineTest and only gives the tests that need an engine a suite name of their
// own.
class UIUtilsTest : public testing_support::EngineTest {};

TEST(UIUtilsPrefix, ByRewardKind) {
  // Kinds 2 to 7 get the "x". The table includes the neighbours on both sides, 1 and 8, so a range
  // shifted by one fails.
  const std::pair<int, const char*> cases[] = {{0, ""},  {1, ""},  {2, "x"}, {3, "x"}, {4, "x"}, {5, "x"},
                                               {6, "x"}, {7, "x"}, {8, ""},  {9, ""},  {10, ""}, {11, ""}};
  for (auto [type, prefix] : cases) EXPECT_EQ(UIUtils::GetItemPrefix(type), prefix) << "kind " << type;
}

TEST(UIUtilsHexToColor, PairsOfHexDigits) {
  struct Case {
    const char* hex;
    UIUtils::Color32 expected;
  };
  // Missing or unreadable pairs count as 0, and alpha stays 255 even when a fourth pair is given.
  // In the last row the pairs are "#F", "F8" and "00": the first is unreadable and gives 0, the
  // second gives 248, the third 0.
  const Case cases[] = {
      {"FF8000", {255, 128, 0, 255}}, {"ff8000AA", {255, 128, 0, 255}},
      {"00ff7f", {0, 255, 127, 255}}, {"FF80", {255, 128, 0, 255}},
      {"", {0, 0, 0, 255}},           {"GG8000", {0, 128, 0, 255}},
      {"#FF8000", {0, 248, 0, 255}},  // the first pair is "#F"
  };
  for (const Case& c : cases) EXPECT_EQ(UIUtils::HexToColor(c.hex), c.expected) << c.hex;
}

TEST_F(UIUtilsTest, SetAlphaKeepsTheColour) {
  auto* o = ui_test::UiObject(ui_test::OverlayCanvas("Canvas"), "Label");
  auto* text = o->AddComponent<engine::Text>();
  text->color = {0.1f, 0.2f, 0.3f, 1};
  UIUtils::SetAlpha(text, 0);
  // Exact equality works for the colour because the helper must leave the other three channels
  // untouched.
  EXPECT_EQ(text->color, (engine::Color{0.1f, 0.2f, 0.3f, 0}));
  UIUtils::SetAlpha(text, 0.5f);
  EXPECT_FLOAT_EQ(text->color.a, 0.5f);
  // The same call has to work for an Image as well as for a Text, here raising alpha from 0 to 1.
  auto* image = ui_test::UiObject(o->parent(), "Image")->AddComponent<engine::Image>();
  image->color = {0.4f, 0.5f, 0.6f, 0};
  UIUtils::SetAlpha(image, 1);
  EXPECT_EQ(image->color, (engine::Color{0.4f, 0.5f, 0.6f, 1}));
}

TEST_F(UIUtilsTest, CountAnimationRunsInRealTimeAndEndsOnTheTarget) {
  auto* text = ui_test::UiObject(ui_test::OverlayCanvas("Canvas"), "Label")->AddComponent<engine::Text>();
  int ended = 0;
  // Counts from 10 down to 0 within 1 s, with "+" put before each number.
  UIUtils::OnPlayCountAnimation(10, 0, 1, text, "+", [&] { ++ended; });
  // Stopping scaled time means the label can only change if the animation follows real time.
  eng().setTimeScale(0);
  RunFor(0.5);
  // Halfway through, the label must have left its start value and not yet reached the target.
  EXPECT_NE(text->text, "+10");
  EXPECT_NE(text->text, "+0");
  // Together with the first wait this makes 1.1 s, just past the duration.
  RunFor(0.6);
  EXPECT_EQ(text->text, "+0");
  EXPECT_EQ(ended, 1);
}

TEST_F(UIUtilsTest, CountFloatValueReportsProgressThenFinishes) {
  std::vector<float> progress;
  int finished = 0;
  UIUtils::CountFloatValue(
      0, 2, 0.5, [&](float v) { progress.push_back(v); }, [&] { ++finished; });
  RunFor(1);
  // The assertion proves several reports along the way and also protects the call to back() below
  // from an empty list.
  ASSERT_GT(progress.size(), 3u);
  EXPECT_FLOAT_EQ(progress.back(), 2);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(finished, 1);
}

TEST_F(UIUtilsTest, FocusMovesTheContentAlongTheScrollAxisOnly) {
  struct Case {
    const char* name;
    bool horizontal, vertical;
    engine::Vector2 expected;
  };
  // The target sits at (150, -400) in the content, which starts at (5, 7).
  const Case cases[] = {
      {"vertical", false, true, {5, 400}},
      {"horizontal wins over vertical", true, true, {-150, 7}},
      {"neither", false, false, {-150, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object* canvas = ui_test::OverlayCanvas("Canvas");
    engine::Object* view = ui_test::UiObject(canvas, "View", ui_test::RectSpec().Size({600, 800}));
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::Object* content = ui_test::UiObject(view, "Content", ui_test::RectSpec().Pos({5, 7}).Size({600, 2000}));
    engine::Object* target = ui_test::UiObject(content, "Row", ui_test::RectSpec().Pos({150, -400}));
    scroll->content = content;
    scroll->horizontal = c.horizontal;
    scroll->vertical = c.vertical;
    UIUtils::ScrollRectFocusTo(scroll, target);
    engine::Vector2 at = content->rectTransform()->anchoredPosition();
    EXPECT_NEAR(at.x, c.expected.x, 0.01);
    EXPECT_NEAR(at.y, c.expected.y, 0.01);
    // The canvas is removed and a frame run before the next row builds another one with the same
    // names.
    engine::Destroy(canvas);
    Step();
  }
}

TEST_F(UIUtilsTest, DestroyEmptiesAContentAndResetRestoresATransform) {
  engine::Object* content = ui_test::UiObject(ui_test::OverlayCanvas("Canvas"), "Content");
  for (const char* name : {"A", "B", "C"}) ui_test::UiObject(content, name);
  UIUtils::Destroy(content);
  // A null content must be accepted and do nothing.
  UIUtils::Destroy(nullptr);
  // The children are counted only after a frame has run, which gives the destruction time to take
  // effect.
  Step();
  EXPECT_EQ(content->childCount(), 0u);

  engine::Transform* t = content->transform();
  // Position, scale and angle all start away from their defaults, so a value that Reset forgets is
  // noticed.
  t->set_localPosition({3, 4, 5});
  t->set_localScale({2, 2, 2});
  t->set_localAngle(30);
  UIUtils::Reset(t);
  EXPECT_EQ(t->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(t->localScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(t->localAngle(), 0);
}

}  // namespace
