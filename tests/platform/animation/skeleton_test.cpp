/*
 * Plays small hand-written skeletons through a SkeletonGraphic and checks durations, track queues,
 * time control and the bone positions that come out. The fixture writes the JSON into a temporary
 * resources folder before a skeleton object wakes, because waking loads the asset and starts the
 * first animation. After that, time moves either by whole engine frames or by calling Update on
 * the animation state, which lands on an exact moment of the pose. The expected numbers follow
 * from the bones and keys in the JSON texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/bone_follower.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using engine::SkeletonData;
using engine::SkeletonGraphic;

namespace {

// The animations carry durations and no keys, so they test timing alone. The one bone stays at
// (10, 20), which the follower test counts on.
constexpr const char* kStaff = R"({
  "animations": [
    {"name": "Idle", "duration": 1.0},
    {"name": "Fail", "duration": 0.5},
    {"name": "Win", "duration": 2.5},
    {"name": "Hand_left_middle", "duration": 0.8}
  ],
  "bones": [{"name": "hand_left", "x": 10, "y": 20}]
})";

class SkeletonTest : public testing_support::EngineTest {
 protected:
  // The resources path must point at the temporary folder before a skeleton wakes. Assets are then
  // named without the ".json" ending.
  void SetUp() override {
    engine::Paths::SetResourcesPath(dir_.path());
    dir_.Write("Skeletons/Staff.json", kStaff);
  }
  // The object is off while the fields are set, since adding the component to an active object
  // would wake it before it knows its asset.
  SkeletonGraphic* MakeSkeleton(const std::string& starting = "Idle", bool loop = true) {
    engine::Object* o = engine::NewObject("Staff");
    o->SetActive(false);
    auto* s = o->AddComponent<SkeletonGraphic>();
    s->skeletonDataAsset = "Skeletons/Staff";
    s->startingAnimation = starting;
    s->startingLoop = loop;
    o->SetActive(true);  // wakes: the skeleton is built with the starting animation
    return s;
  }
  static std::string On(SkeletonGraphic* s, int track) {
    const engine::TrackEntry* e = s->animationState().GetCurrent(track);
    return e ? e->animation : "-";
  }
  // Needs an animation on the track: unlike On, it reads the entry without testing for null.
  static float Time(SkeletonGraphic* s, int track) { return s->animationState().GetCurrent(track)->trackTime; }
  // A frame is 0.1 s, so the counts in the tests read as tenths of a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(0.1);
  }

  testing_support::TempDir dir_;
};

TEST_F(SkeletonTest, DurationsComeFromTheData) {
  SkeletonGraphic* s = MakeSkeleton();
  EXPECT_FLOAT_EQ(s->AnimationDuration("Win"), 2.5f);
  EXPECT_FLOAT_EQ(s->AnimationDuration("Fail"), 0.5f);
  // An unknown name gives a duration of zero and a log line.
  EXPECT_FLOAT_EQ(s->AnimationDuration("Dance"), 0);
  EXPECT_TRUE(log().Contains("Animation not found: Dance"));
  // A one-shot lasts exactly its duration and then holds.
  s->animationState().SetAnimation(0, "Fail", false);
  // Four frames reach 0.4 s of the 0.5 s clip. Two more would reach 0.6 s, but the track time
  // stops at 0.5.
  Frames(4);
  EXPECT_FALSE(s->animationState().GetCurrent(0)->IsComplete());
  Frames(2);
  EXPECT_TRUE(s->animationState().GetCurrent(0)->IsComplete());
  EXPECT_FLOAT_EQ(Time(s, 0), 0.5f);
}

TEST_F(SkeletonTest, BadSkeletonDataIsRefusedWithAReason) {
  // Each text has one fault, so a refusal can be put down to the rule its label names. Parents
  // must come before their children, and key times must rise and stay within the duration.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "{"},
      {"negative duration", R"({"animations": [{"name": "Idle", "duration": -1}]})"},
      {"repeated animation", R"({"animations": [{"name": "A", "duration": 1}, {"name": "A", "duration": 2}]})"},
      {"unnamed bone", R"({"bones": [{"x": 1}]})"},
      {"duration as text", R"({"animations": [{"name": "A", "duration": "long"}]})"},
      {"parent after its child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})"},
      {"part on an unknown bone",
       R"({"bones": [{"name": "a"}], "parts": [{"bone": "b", "atlas": "x", "sprite": "y"}]})"},
      {"part without sprite", R"({"bones": [{"name": "a"}], "parts": [{"bone": "a", "atlas": "x"}]})"},
      {"keys of an unknown bone",
       R"({"bones": [{"name": "a"}], "animations": [{"name": "A", "duration": 1, "bones": [{"bone": "b"}]}]})"},
      {"keys out of order", R"({"bones": [{"name": "a"}], "animations": [{"name": "A", "duration": 1, "bones": [
         {"bone": "a", "rotate": [{"time": 0.5, "angle": 1}, {"time": 0.2, "angle": 2}]}]}]})"},
      {"a key after the end", R"({"bones": [{"name": "a"}], "animations": [{"name": "A", "duration": 1, "bones": [
         {"bone": "a", "translate": [{"time": 1.5, "x": 1}]}]}]})"},
  };
  for (auto [what, text] : cases) {
    std::string error;
    EXPECT_EQ(SkeletonData::Parse(text, &error), nullptr) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
  // A missing asset also gives null, but its reason goes to the log.
  EXPECT_EQ(SkeletonData::Load("Skeletons/Nobody"), nullptr);
  EXPECT_TRUE(log().Contains("Skeleton data 'Skeletons/Nobody' is missing."));
}

TEST_F(SkeletonTest, TracksPlaySetQueuedAndClearedAnimations) {
  SkeletonGraphic* s = MakeSkeleton("Idle", true);
  EXPECT_EQ(On(s, 0), "Idle") << "the starting animation applies at once";
  auto& state = s->animationState();
  state.SetAnimation(0, "Fail", false);
  // With a delay of 0 the queued entry starts when "Fail" ends, at 0.5 s.
  state.AddAnimation(0, "Idle", true, 0);
  state.SetAnimation(1, "Hand_left_middle", true);
  EXPECT_EQ(On(s, 2), "-");
  Frames(3);
  EXPECT_EQ(On(s, 0), "Fail");
  // This makes 0.6 s in all: "Fail" takes 0.5 s and the 0.1 s left over goes to "Idle".
  Frames(3);
  EXPECT_EQ(On(s, 0), "Idle") << "queued after the one-shot's duration";
  EXPECT_NEAR(Time(s, 0), 0.1f, 1e-4) << "what is left of the frame plays on the next entry";
  EXPECT_EQ(On(s, 1), "Hand_left_middle");
  state.ClearTrack(1);
  EXPECT_EQ(On(s, 1), "-");
  // A track number out of range and an unknown animation both return null. The second is tried on
  // track 2, which exists, and leaves it empty.
  EXPECT_EQ(state.SetAnimation(3, "Idle", true), nullptr);
  EXPECT_EQ(state.SetAnimation(2, "Dance", true), nullptr);
  EXPECT_EQ(On(s, 2), "-");
  EXPECT_TRUE(log().Contains("Animation track 3 does not exist."));

  // Re-initialising restarts the starting animation, with the flip applied.
  s->startingAnimation = "Win";
  s->startingLoop = false;
  s->initialFlipX = true;
  // The changed starting fields take effect here. No frame runs before the checks, so the new
  // entry's time must still be exactly zero.
  s->Initialize(true);
  EXPECT_EQ(On(s, 0), "Win");
  EXPECT_FLOAT_EQ(Time(s, 0), 0);
  EXPECT_TRUE(s->flipX());
}

TEST_F(SkeletonTest, FreezeStopsTimeAndTimeScaleStretchesIt) {
  SkeletonGraphic* s = MakeSkeleton("Idle", true);
  Frames(2);
  s->freeze = true;
  // Half a second passes without moving the track from 0.2 s. The later frame at double speed adds
  // 0.1 * 2, giving 0.4 s.
  Frames(5);
  EXPECT_NEAR(Time(s, 0), 0.2f, 1e-4);
  s->freeze = false;
  s->timeScale = 2;
  Frames(1);
  EXPECT_NEAR(Time(s, 0), 0.4f, 1e-4);
}

TEST_F(SkeletonTest, BoneFollowerSitsOnTheBoneWithItsOffset) {
  SkeletonGraphic* s = MakeSkeleton();
  s->transform()->set_position({100, 50, 0});
  s->transform()->set_localScale({2, 2, 1});
  engine::Object* item = engine::NewObject("Item");
  auto* follower = item->AddComponent<engine::BoneFollower>();
  follower->skeletonGraphic = s;
  follower->boneName = "hand_left";
  follower->offset = {5, -5};
  Step();
  // The bone is scaled with the skeleton and the offset is added unscaled: x = 100 + 2 * 10 + 5 =
  // 125, y = 50 + 2 * 20 - 5 = 85.
  EXPECT_EQ(item->transform()->position(), (engine::Vector3{125, 85, 0}));
  s->initialFlipX = true;
  // Passing false on a skeleton that is already built still takes up the new flip.
  s->Initialize(false);
  s->transform()->set_position({0, 0, 0});
  Step();
  // Only the bone's x changes sign: -2 * 10 + 5 = -15, while y stays 2 * 20 - 5 = 35.
  EXPECT_EQ(item->transform()->position(), (engine::Vector3{-15, 35, 0})) << "mirrored bone, offset unchanged";
  follower->boneName = "no_such_bone";
  EXPECT_FALSE(follower->Initialize());
}

// An arm on a body: the body bobs by keys, the arm turns on it.
constexpr const char* kArm = R"({
  "bones": [{"name": "body", "y": 10}, {"name": "arm", "parent": "body", "x": 10}, {"name": "hand", "parent": "arm", "x": 10}],
  "animations": [
    {"name": "bob", "duration": 1, "bones": [{"bone": "body", "translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 4}, {"time": 1, "y": 0}]}]},
    {"name": "wave", "duration": 1, "bones": [{"bone": "arm", "rotate": [{"time": 0.2, "angle": 0}, {"time": 0.6, "angle": 90}]}]},
    {"name": "grow", "duration": 1, "bones": [{"bone": "body", "scale": [{"time": 0, "x": 2, "y": 2}]}]}
  ]
})";

TEST_F(SkeletonTest, KeysMoveTheBonesAndTheirChildren) {
  dir_.Write("Skeletons/Arm.json", kArm);
  SkeletonGraphic* s = MakeSkeleton();
  s->skeletonDataAsset = "Skeletons/Arm";
  s->startingAnimation = "";
  // Rebuilds from the other asset, as the object already woke with the staff.
  s->Initialize(true);
  auto hand = [&] { return *s->BonePosition("hand"); };
  auto near = [](engine::Vector2 a, engine::Vector2 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
  };
  // Each bone's place is relative to its parent: body (0, 10), arm (10, 10), hand (20, 10).
  EXPECT_TRUE(near(hand(), {20, 10})) << "no animation: the set-up pose";

  // Translate keys add to the set-up pose: "bob" at 0.25 s is halfway to y = 4, so the hand rises
  // from 10 to 12. The full turn of "wave" swings the hand from beside the arm at (10, 10) to
  // above it, at (10, 20). Scaling the body by 2 doubles the distances below it but not its own
  // place, hence (40, 10).
  const struct {
    const char* name;
    const char* animation;
    bool loop;
    float time;
    engine::Vector2 hand;
  } cases[] = {
      {"between two keys", "bob", false, 0.25f, {20, 12}},
      {"on a key", "bob", false, 0.5f, {20, 14}},
      {"a loop wraps to its start", "bob", true, 1.25f, {20, 12}},
      {"before the first key it holds", "wave", false, 0.1f, {20, 10}},
      {"a turn carries the child along", "wave", false, 0.6f, {10, 20}},
      {"after the last key it holds", "wave", false, 0.9f, {10, 20}},
      {"a scale stretches the children", "grow", false, 0.5f, {40, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the animation again restarts the track at zero, so c.time is the absolute time in
    // the clip and cases don't affect each other.
    s->animationState().SetAnimation(0, c.animation, c.loop);
    s->animationState().Update(c.time);
    EXPECT_TRUE(near(hand(), c.hand)) << hand().x << ", " << hand().y;
  }

  // A later track moves the bones it has keys for over the earlier one.
  s->animationState().SetAnimation(0, "bob", false);
  // At 0.5 s "bob" lifts the body to 14 and "wave" is (0.5 - 0.2) / 0.4 = 0.75 of the way to 90
  // degrees, which is 67.5. The hand is 10 units from the arm at (10, 14).
  s->animationState().SetAnimation(1, "wave", false);
  s->animationState().Update(0.5f);
  EXPECT_TRUE(
      near(hand(), {10 + 10 * std::cos(67.5f * 3.14159265f / 180), 14 + 10 * std::sin(67.5f * 3.14159265f / 180)}))
      << hand().x << ", " << hand().y;
  s->initialFlipX = true;
  s->Initialize(false);
  s->animationState().SetAnimation(0, "wave", false);
  s->animationState().Update(0.6f);
  EXPECT_TRUE(near(hand(), {-10, 20})) << "the flip mirrors the pose";
}

}  // namespace
