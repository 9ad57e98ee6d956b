// The tutorial focus overlay: shapes and slots, delayed holes, the hand,
// and how it routes taps.

#include "screens/tutorial/ui_focus_helper.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "focus_overlay_test_support.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/tutorial/test_focus_object.h"

namespace {

using engine::Vector2;
using focus_test::FocusOverlayTest;
using focus_test::Slot;

// The tables below expect the actions of these four types under the keys 0, 1, 3 and 4. Circle1
// and Circle2 fill circle slots 0 and 1, Rect1 and Rect2 fill rectangle slots 0 and 1.
constexpr auto C1 = UIFocusType::Circle1;
constexpr auto C2 = UIFocusType::Circle2;
constexpr auto R1 = UIFocusType::Rect1;
constexpr auto R2 = UIFocusType::Rect2;

// Entries that hold an empty function are skipped, so a key counts only when a tap on that hole
// would run something. The map iterates in key order, so the lists compared with the result must
// be written in ascending order.
std::vector<int> Keys(const std::map<int, UIFocusHelper::FocusAction>& table) {
  std::vector<int> keys;
  for (const auto& [key, action] : table)
    if (action) keys.push_back(key);
  return keys;
}

// Holes added one after the other (or a hide between steps): the mask
// shape, what each slot holds, which frames show and whose actions remain.
TEST_F(FocusOverlayTest, HolesCombineIntoTheShapeAndSlotsTheTableSays) {
  // One call on the overlay. When hide is set the replay loop looks at nothing else; otherwise
  // fresh chooses between SetFocusOne and the fixture's Add.
  struct Op {
    bool hide = false;
    UIFocusType type = C1;
    Vector2 at, size;
    const char* name = "";
    bool fresh = false;  // SetFocusOne
  };
  const Op hide{true, C1, {}, {}, "", false};
  const Slot none{};
  // One row: the calls to replay and the whole state expected after the last of them.
  struct Case {
    const char* name;
    std::vector<Op> ops;
    const char* shader;
    // Both lists need exactly three entries, because the checks index them from 0 to 2 without
    // looking at their length.
    std::vector<Slot> circles, rects;  // slots 0 to 2
    std::vector<UIFocusType> frames;
    std::vector<int> actionKeys;
  };
  // World converts these positions before the call, and the slots are expected back in the same
  // numbers, which is why each Slot below repeats the position and size of its Op.
  const Op circleA{false, C1, {100, 200}, {50, 60}, "a", false};
  const Op circleB{false, C2, {-150, 0}, {40, 40}, "b", false};
  const Op rectA{false, R1, {-100, -300}, {80, 40}, "a", false};
  const Op rectB{false, R2, {200, 100}, {30, 70}, "b", false};
  const Slot ca{{100, 200}, {50, 60}}, cb{{-150, 0}, {40, 40}}, ra{{-100, -300}, {80, 40}}, rb{{200, 100}, {30, 70}};
  // The shape and the slots are separate expectations. Two Circle1 holes, for example, give the
  // two-circle shape although both go to slot 0: the second's {-150, 0} and {40, 40} replace the
  // first's values, and one frame and one key remain.
  const Case cases[] = {
      {"one circle", {circleA}, "UI/Mask_Circle", {ca, none, none}, {none, none, none}, {C1}, {0}},
      {"a circle, then a rectangle",
       {circleA, rectA},
       "UI/Mask_CircleRect",
       {ca, none, none},
       {ra, none, none},
       {C1, R1},
       {0, 3}},
      {"a rectangle, then a circle: the rectangle carried into its slot 0",
       {rectA, {false, C2, {-150, 0}, {40, 40}, "b", false}},
       "UI/Mask_CircleRect",
       {none, cb, none},
       {ra, none, none},
       {C2, R1},
       {1, 3}},
      {"two circles: the first carried into slot 0",
       {circleA, circleB},
       "UI/Mask_TwoCircle",
       {ca, cb, none},
       {none, none, none},
       {C1, C2},
       {0, 1}},
      {"two circles of one type overwrite each other",
       {circleA, {false, C1, {-150, 0}, {40, 40}, "b", false}},
       "UI/Mask_TwoCircle",
       {cb, none, none},
       {none, none, none},
       {C1},
       {0}},
      {"two rectangles: everything cleared first, only the second remains",
       {rectA, rectB},
       "UI/Mask_Full",
       {none, none, none},
       {none, rb, none},
       {R2},
       {4}},
      {"a circle step hidden, then a rectangle: the old circle comes back without its frame",
       {circleA, hide, rectA},
       "UI/Mask_CircleRect",
       {ca, none, none},
       {ra, none, none},
       {R1},
       {3}},
      {"one hole on a fresh shape after a circle",
       {circleA, {false, R1, {-100, -300}, {80, 40}, "a", true}},
       "UI/Mask_Rect",
       {none, none, none},
       {ra, none, none},
       {R1},
       {3}},
      {"no size with nothing remembered: a plain dim cover",
       {{false, C1, {0, 0}, {0, 0}, "a", false}},
       "UI/Default",
       {none, none, none},
       {none, none, none},
       {C1},
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expectations hold only for an overlay that remembers no earlier hole. A circle left from
    // the previous row could come back in this one, as the row with the hidden step shows.
    Fresh();
    for (const Op& op : c.ops) {
      if (op.hide)
        focus().HideForcus();
      else if (op.fresh)
        focus().SetFocusOne(
            op.type, World(op.at), op.size, true, UIFocusHandAnim::NONE, nullptr, [this] { taps.push_back("fresh"); },
            nullptr, nullptr);
      else
        Add(op.type, op.at, op.size, op.name);
    }
    EXPECT_TRUE(focus().IsActiveFocus());
    EXPECT_EQ(material().shader, c.shader);
    // All three slots of both kinds are compared, so a hole left behind in a slot the row gives as
    // none fails too.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Circle(i), c.circles[static_cast<size_t>(i)]) << "circle slot " << i;
      EXPECT_EQ(Rect(i), c.rects[static_cast<size_t>(i)]) << "rectangle slot " << i;
    }
    // Going through the type values 0 to 5 also catches a frame that shows although the row does
    // not list it.
    for (int t = 0; t < 6; ++t) {
      const auto type = static_cast<UIFocusType>(t);
      const bool expected = std::find(c.frames.begin(), c.frames.end(), type) != c.frames.end();
      EXPECT_EQ(FrameShown(type), expected) << "frame " << t;
    }
    EXPECT_EQ(Keys(focus().m_OnClickFocusCallbacks), c.actionKeys);
  }
}

// The frame sits on the hole, in canvas units, sized around it.
TEST_F(FocusOverlayTest, AFrameSitsOnItsHoleAndAnOversizedHoleIsClampedAndLogged) {
  // Both sides exceed the limit of 500 for a hole in the mask, so the clamped mask and the
  // unclamped frame can be told apart.
  Add(R1, {120, -240}, {800, 900}, "wide");
  engine::RectTransform* frame = FrameObject(R1)->rectTransform();
  EXPECT_EQ(frame->localPosition(), (engine::Vector3{120, -240, 0}));
  // The frame is computed from the asked size: 800 * 2.2 + 30 = 1790 wide and 900 * 2 + 30 = 1830
  // high. Had it used the clamped 500, it would be 1130 by 1030.
  EXPECT_EQ(frame->sizeDelta(), (Vector2{800 * 2.2f + 30, 900 * 2 + 30})) << "the frame keeps the asked size";
  EXPECT_EQ(Rect(0).size, (Vector2{500, 500}));
  // Each side over the limit is logged once, with the size that was asked for.
  EXPECT_EQ(log().Count("Set size size.x >500 : 800"), 1);
  EXPECT_EQ(log().Count("Set size size.y >500 : 900"), 1);

  Fresh();
  // Only the width is over the limit here, so the height of 100 must pass through unchanged and
  // must not be logged.
  Add(C1, {0, 0}, {600, 100}, "wide circle");
  EXPECT_EQ(Circle(0).size, (Vector2{500, 100}));
  EXPECT_EQ(log().Count("Set size dimX >500 : 600"), 1);
  EXPECT_EQ(log().Count("dimY"), 0);
}

TEST_F(FocusOverlayTest, TheHandPointsAtTheLastHoleFromTheSideItsDirectionSays) {
  struct Case {
    UIFocusHandDirection direction;
    engine::Vector3 scale, position;
  };
  // The sign of the x scale matches the sign of the x offset, while the y signs are opposite.
  // BOTTOM_LEFT, for example, mirrors x to -0.7 and moves the hand to -70, but keeps y at 0.7 with
  // an offset of -80.
  const Case cases[] = {
      {UIFocusHandDirection::BOTTOM_RIGHT, {0.7f, 0.7f, 0}, {70, -80, 0}},
      {UIFocusHandDirection::BOTTOM_LEFT, {-0.7f, 0.7f, 0}, {-70, -80, 0}},
      {UIFocusHandDirection::TOP_LEFT, {-0.7f, -0.7f, 0}, {-70, 80, 0}},
      {UIFocusHandDirection::TOP_RIGHT, {0.7f, -0.7f, 0}, {70, 80, 0}},
  };
  engine::SkeletonGraphic* skeleton = focus().skeletonHand.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    focus().HideForcus();
    // With 0 as the last argument the hand is in place as soon as the call returns, so the checks
    // below need no frame in between.
    focus().AddOneFocus(C1, World({-60, 300}), {50, 50}, true, UIFocusHandAnim::CLICK, nullptr, nullptr, nullptr,
                        nullptr, c.direction, 0);
    ASSERT_TRUE(Hand()->activeInHierarchy());
    // The hand object sits exactly on the hole. Mirroring and offset by direction are applied to
    // the skeleton's own transform, which the next two checks read.
    EXPECT_EQ(Hand()->transform()->localPosition(), (engine::Vector3{-60, 300, 0}));
    EXPECT_EQ(skeleton->transform()->localScale(), c.scale);
    EXPECT_EQ(skeleton->transform()->localPosition(), c.position);
    ASSERT_NE(skeleton->animationState().GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->animationState().GetCurrent(0)->animation, "animation");
    EXPECT_EQ(skeleton->animationState().GetCurrent(0)->trackTime, 0) << "the animation starts from its beginning";
    // The animation gets time to move on, so that a track time of 0 in the next pass proves a
    // restart and not just a track that never advanced.
    RunFor(0.3);
  }
  // The value 7 matches none of the four directions. The comparison uses cases[3] because the loop
  // ended on that row, so a row added after it would need a new index here.
  focus().OnSetHandDirection(static_cast<UIFocusHandDirection>(7));
  EXPECT_EQ(skeleton->transform()->localPosition(), cases[3].position) << "an unknown direction changes nothing";

  // A second hole without a hand takes the only hand away.
  Add(R1, {0, 0}, {40, 40}, "second");
  EXPECT_FALSE(Hand()->activeInHierarchy());
}

// A zero hole dims everything; with the dimming taken away the cover still
// takes every tap, so the button beneath is never reached.
TEST_F(FocusOverlayTest, WithoutAHoleEveryTapIsABackgroundTapEvenWithoutDimming) {
  // The button lies on a canvas of its own under the overlay. The last tap of this test hits it at
  // (270, 480), which proves that the earlier taps at that point were held back by the cover and
  // did not simply miss.
  engine::Object* game = engine::NewObject("Game");
  game->AddComponent<engine::Canvas>();
  engine::Object* play = game->CreateChild("Play");
  engine::RectTransform* rt = engine::MakeRectTransform(play);
  rt->set_sizeDelta({200, 200});
  play->AddComponent<engine::Image>();
  int played = 0;
  play->AddComponent<engine::Button>()->onClick.AddListener([&] { ++played; });

  // As a tutorial step without a spot asks for it: no frame, no hand.
  focus().AddOneFocus(
      C1, World({0, 0}), {0, 0}, false, UIFocusHandAnim::NONE, [this] { taps.push_back("dim:background"); }, nullptr,
      nullptr, nullptr, UIFocusHandDirection::BOTTOM_LEFT, 0);
  EXPECT_EQ(material().shader, "UI/Default");
  // The value is kept so that ShowBlur can be checked to restore this same alpha after HideBlur
  // has set it to 0.
  const float dim = focus()._coverImage->color.a;
  EXPECT_FLOAT_EQ(dim, 0.7f) << "the template's dimming";
  TapAt({270, 480});
  focus().HideBlur();
  EXPECT_EQ(focus()._coverImage->color.a, 0);
  // This tap repeats the first one over the button, now with a fully transparent cover, and the
  // next one lands away from the button. Both must still count as background taps.
  TapAt({270, 480});
  TapAt({10, 10});
  EXPECT_EQ(taps, (std::vector<std::string>{"dim:background", "dim:background", "dim:background"}));
  EXPECT_EQ(played, 0);
  focus().ShowBlur();
  EXPECT_FLOAT_EQ(focus()._coverImage->color.a, dim);

  focus().HideForcus();
  EXPECT_FALSE(focus().IsActiveFocus());
  TapAt({270, 480});
  EXPECT_EQ(played, 1) << "with the overlay gone the button is reached";
  // The list still has its three entries, so the tap that reached the button did not run the
  // background action as well.
  EXPECT_EQ(taps.size(), 3u);
}

// Presses on a frame: one press is a single tap after a quarter second; a
// second press within it is a double tap instead; the background is not
// touched.
TEST_F(FocusOverlayTest, PressesOnAFrameRunItsSingleOrDoubleTapAction) {
  // A row lists the waits between presses, so it describes one press more than it has gaps.
  struct Case {
    const char* name;
    std::vector<double> gaps;  // seconds before each press after the first
    std::vector<std::string> taps;
  };
  // In the last row the presses come at 0, 0.1 and 0.2 s. The first two make the double tap and
  // use up the count, so the third starts again and, with no partner, becomes a single tap.
  const Case cases[] = {
      {"one press", {}, {"hole:tap"}},
      {"two presses 0.2 s apart", {0.2}, {"hole:double"}},
      {"two presses 0.3 s apart", {0.3}, {"hole:tap", "hole:tap"}},
      {"a third quick press after a double tap", {0.1, 0.1}, {"hole:double", "hole:tap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    taps.clear();
    Add(C1, {100, -100}, {60, 60}, "hole");
    // A second hole with its own actions shows that a press reaches only the frame it lands on:
    // any entry from "other" would break the exact comparison.
    Add(R1, {-200, 300}, {60, 60}, "other");
    TapAt(Screen({100, -100}));
    for (double gap : c.gaps) {
      RunFor(gap);
      TapAt(Screen({100, -100}));
    }
    // The wait is longer than the quarter second a single tap needs, so a pending tap has run
    // before the list is compared.
    RunFor(0.6);
    EXPECT_EQ(taps, c.taps);
  }
}

// A delayed hole shows the dim cover at once and the hole later; a newer
// hole or a hide before then means it never appears.
TEST_F(FocusOverlayTest, ADelayedHoleWaitsAndIsCancelledByTheNextHoleOrAHide) {
  // The delay is 1 s. The checks come at 0.5 s, before the hole is due, and at 1.2 s, after it.
  Add(C1, {100, 100}, {50, 50}, "late", 1, UIFocusHandAnim::CLICK);
  RunFor(0.5);
  EXPECT_TRUE(focus().IsActiveFocus()) << "dimmed while waiting";
  // The shape is already chosen when the call is made, while frame, hand and actions wait for the
  // delay to end.
  EXPECT_EQ(material().shader, "UI/Mask_Circle");
  EXPECT_FALSE(FrameShown(C1));
  EXPECT_TRUE(Keys(focus().m_OnClickFocusCallbacks).empty());
  RunFor(0.7);
  EXPECT_TRUE(FrameShown(C1));
  EXPECT_TRUE(Hand()->activeInHierarchy());
  EXPECT_EQ(Circle(0), (Slot{{100, 100}, {50, 50}}));
  EXPECT_EQ(Keys(focus().m_OnClickFocusCallbacks), (std::vector<int>{0}));

  // The next hole cancels a waiting one.
  Fresh();
  Add(C1, {100, 100}, {50, 50}, "late", 1, UIFocusHandAnim::CLICK);
  Add(R1, {-100, -100}, {40, 40}, "now");
  // This runs past the moment the first hole was due, so a placement that had not been cancelled
  // would show up in the checks below.
  RunFor(1.5);
  EXPECT_FALSE(FrameShown(C1));
  EXPECT_TRUE(FrameShown(R1));
  EXPECT_FALSE(Hand()->activeInHierarchy());
  EXPECT_EQ(material().shader, "UI/Mask_CircleRect") << "the shape counts both calls";
  // The circle's slot stays empty although the shape has room for it, so only the rectangle is
  // open.
  EXPECT_EQ(Circle(0).size, (Vector2{0, 0}));
  EXPECT_EQ(Keys(focus().m_OnClickFocusCallbacks), (std::vector<int>{3}));

  // A hide cancels it too: no stale frame, hand or action comes back.
  Fresh();
  Add(C1, {100, 100}, {50, 50}, "late", 1, UIFocusHandAnim::CLICK);
  focus().HideForcus();
  // The wait again passes the delay of 1 s, this time with no newer hole that could hide a late
  // placement.
  RunFor(1.5);
  EXPECT_FALSE(focus().IsActiveFocus());
  EXPECT_FALSE(FrameShown(C1));
  EXPECT_FALSE(Hand()->activeInHierarchy());
  EXPECT_EQ(Circle(0).size, (Vector2{0, 0}));
  EXPECT_TRUE(Keys(focus().m_OnClickFocusCallbacks).empty());
}

// Moving a hole directly wins over a placement still waiting, whose actions
// still arrive.
TEST_F(FocusOverlayTest, AHoleMovedDirectlyStaysWhereItWasMoved) {
  Add(C1, {100, 100}, {50, 50}, "late", 1);
  // The move comes while the placement at (100, 100) is still waiting, and it fills the slot at
  // once.
  focus().ChangeOldFocusPositionSize(C1, World({-200, -50}), {30, 30}, true, UIFocusHandAnim::NONE,
                                     UIFocusHandDirection::BOTTOM_LEFT);
  EXPECT_EQ(Circle(0), (Slot{{-200, -50}, {30, 30}}));
  // After 1.5 s the delayed placement is due. The slot and the frame must keep the moved values,
  // yet key 0 must have gained its action.
  RunFor(1.5);
  EXPECT_EQ(Circle(0), (Slot{{-200, -50}, {30, 30}}));
  EXPECT_EQ(FrameObject(C1)->transform()->localPosition(), (engine::Vector3{-200, -50, 0}));
  EXPECT_EQ(Keys(focus().m_OnClickFocusCallbacks), (std::vector<int>{0}));
  TapAt({10, 10});
  EXPECT_EQ(taps, (std::vector<std::string>{"late:background"}));
}

// Background actions run in key order on every tap until a reset drops them.
TEST_F(FocusOverlayTest, BackgroundTapsRunEveryHolesBackgroundActionUntilAReset) {
  // The rectangle is added first but has key 3, and the circle added after it has key 1. The
  // circle's action therefore runs first on each tap, which tells key order from the order of
  // adding.
  Add(R1, {0, 300}, {40, 40}, "rect");
  Add(C2, {0, -300}, {40, 40}, "circle");
  TapAt({10, 10});
  // The second tap gives the same pair again, so running the actions does not use them up.
  TapAt({500, 900});
  EXPECT_EQ(taps,
            (std::vector<std::string>{"circle:background", "rect:background", "circle:background", "rect:background"}));
  focus().ResetView();
  taps.clear();
  // The handler is called directly, so the result depends on the action table alone and not on
  // whether the overlay still receives taps after the reset.
  focus().OnClickBackground();
  EXPECT_TRUE(taps.empty());
}

// The authors' aid shows a hole with its frame on its own object.
TEST_F(FocusOverlayTest, ATestFocusObjectShowsAHoleOnItself) {
  engine::Object* spot = engine::NewObject("Spot");
  spot->transform()->set_position(World({-120, 260}));
  auto* test = spot->AddComponent<TestFocusObject>();
  test->focusType = UIFocusType::Rect2;
  test->size = {70, 30};
  test->handAnim = UIFocusHandAnim::CLICK;
  // Nothing in this test calls the overlay. The component picks up the position and the fields set
  // above when the frame runs, so they have to be set before this step.
  Step();
  EXPECT_EQ(material().shader, "UI/Mask_Rect");
  // Rect2 keeps its own slot 1 even when it is the only hole, and the shape for a single rectangle
  // has to show it from there.
  EXPECT_EQ(Rect(1), (Slot{{-120, 260}, {70, 30}}));
  EXPECT_TRUE(FrameShown(UIFocusType::Rect2));
  EXPECT_TRUE(Hand()->activeInHierarchy());
}

// Without its content (a bare component) the overlay does nothing harmful.
TEST_F(FocusOverlayTest, ABareOverlayWithoutContentIgnoresEveryCall) {
  Restart();
  // The component is added to an empty object, so it has no cover, frames or hand to work on.
  auto* bare = engine::NewObject("Bare")->AddComponent<UIFocusHelper>();
  Step();
  // Direction and delay are left to their defaults. A hand is asked for although there is none to
  // show.
  bare->AddOneFocus(C1, {0, 0, 0}, {10, 10}, true, UIFocusHandAnim::CLICK, nullptr, nullptr, nullptr, nullptr);
  bare->ChangeOldFocusPositionSize(R1, {0, 0, 0}, {10, 10}, true, UIFocusHandAnim::CLICK,
                                   UIFocusHandDirection::TOP_LEFT);
  bare->HideBlur();
  bare->HideForcus();
  bare->OnClickBackground();
  EXPECT_FALSE(bare->IsActiveFocus());
  EXPECT_EQ(bare->currentShaderType, UIFocusShaderType::NONE);
}

}  // namespace
