/*
 * Checks delayed and repeating calls that are tied to an owner component. Each test makes an
 * owner, schedules a call on it and steps the virtual clock, then looks at when the call ran or
 * whether it stopped with its owner.
 */
#include "foundation/utils/behaviour_extensions.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class BehaviourExtensionsTest : public testing_support::EngineTest {
 protected:
  engine::Component* Owner() { return eng().CreateObject("Owner")->AddComponent<engine::Component>(); }
};

TEST_F(BehaviourExtensionsTest, InvokeSafeWaitsRealTimeEvenWhenGameTimeStands) {
  auto* owner = Owner();
  eng().setTimeScale(0);
  // A negative time marks a call that has not happened yet.
  double calledAt = -1;
  BehaviourExtensions::InvokeSafe(
      owner, [&] { calledAt = engine::Time::realtimeSinceStartup(); }, 2.0);
  RunFor(1.9);
  EXPECT_LT(calledAt, 0);
  RunFor(0.2);
  // A call can only run on a frame, so it may come up to one step of 1/60 s late.
  EXPECT_NEAR(calledAt, 2.0, 1.0 / 60 + 1e-6);
}

TEST_F(BehaviourExtensionsTest, InvokeSafeOnAnOwnerDestroyedBeforeTheDelayNeverRuns) {
  auto* owner = Owner();
  bool ran = false;
  BehaviourExtensions::InvokeSafe(
      owner, [&] { ran = true; }, 2.0);
  // The owner goes halfway through the wait; the run then continues to 3 s, well past the due
  // time.
  RunFor(1.0);
  engine::Destroy(owner->gameObject());
  RunFor(2.0);
  EXPECT_FALSE(ran);
}

TEST_F(BehaviourExtensionsTest, RepeatingCountsEachWaitFromTheFrameThatEndedTheLast) {
  auto* owner = Owner();
  std::vector<int64_t> frames;
  auto handle = BehaviourExtensions::InvokeRepeatingSafe(
      owner, [&] { frames.push_back(engine::Time::frameCount()); }, 0.0, 0.5);
  EXPECT_EQ(frames, (std::vector<int64_t>{0})) << "a first wait of 0 calls at once";
  RunFor(1.6);
  // Steps of 1/60 s: each 0.5 s wait ends at the 30th frame after it began.
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 30, 60, 90}));
  // Without the stop, the next second would add calls at frames 120 and 150.
  owner->StopCoroutine(handle);
  RunFor(1.0);
  EXPECT_EQ(frames.size(), 4u);
}

TEST_F(BehaviourExtensionsTest, MissingActionIsSkippedAndTheRepeatGoesOn) {
  auto* owner = Owner();
  auto handle = BehaviourExtensions::InvokeRepeatingSafe(owner, nullptr, 0.1, 0.1);
  RunFor(1.0);
  EXPECT_TRUE(handle.running());
  owner->gameObject()->SetActive(false);
  EXPECT_FALSE(handle.running()) << "ends when its owner is deactivated";
}

}  // namespace
