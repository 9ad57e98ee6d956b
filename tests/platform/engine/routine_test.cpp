/*
 * Runs coroutines and named invokes on a host component and checks in which frame each piece of
 * work lands. Entries carry the frame number, so "b@1" ran in frame 1, and "@0" marks work done
 * inside StartCoroutine before the first step. Time moves only when a test steps the engine.
 * Several tests end by asking the engine for its count of routines or invokes, to show that a
 * stopped or destroyed owner leaves none behind.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using Journal = std::vector<std::string>;

namespace {

struct Host : engine::Component {
  Journal* journal = nullptr;
  int ticks = 0;
  // Invoke finds methods by their registered name; a name without a registration only logs an
  // error when it comes due, as "Missing" does below.
  Host() { RegisterMethod("Tick", &Host::Tick); }
  void Tick() {
    ++ticks;
    journal->push_back("tick@" + std::to_string(engine::Time::frameCount()));
  }
};

class RoutineTest : public testing_support::EngineTest {
 protected:
  Host* MakeHost() {
    auto* h = eng().CreateObject("Host")->AddComponent<Host>();
    // Tick writes through this pointer, which starts as null, so it is set before a test can
    // schedule anything.
    h->journal = &journal;
    return h;
  }
  void Note(const std::string& s) { journal.push_back(s + "@" + std::to_string(engine::Time::frameCount())); }
  Journal journal;
};

TEST_F(RoutineTest, FirstSegmentRunsInsideStartThenWaitsResume) {
  Host* h = MakeHost();
  // A coroutine lambda keeps its captures in the lambda object, not in the coroutine frame. The
  // lambda therefore has to be a named local that lives as long as the routine; calling a
  // temporary one would leave the captures dangling after the first wait.
  auto body = [this]() -> Routine {
    Note("a");
    co_await NextFrame{};
    Note("b");
    co_await WaitForSeconds{0.5};
    Note("c");
    co_await WaitForSecondsRealtime{0};  // no wait at all
    Note("d");
  };
  auto handle = h->StartCoroutine(body());
  EXPECT_EQ(journal, (Journal{"a@0"}));
  EXPECT_TRUE(handle.running());
  RunFor(1.0);
  // 0.5 s after frame 1 is reached at frame 31 (1/60 s steps).
  EXPECT_EQ(journal, (Journal{"a@0", "b@1", "c@31", "d@31"}));
  EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, WaitUntilIsCheckedAtOnceThenEveryFrame) {
  Host* h = MakeHost();
  // Starting as true lets the first wait pass inside StartCoroutine, at frame 0, without costing a
  // frame.
  bool flag = true;
  auto body = [&]() -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    Note("passed-at-once");
    flag = false;
    co_await WaitUntil{[&] { return flag; }};
    Note("passed-later");
  };
  h->StartCoroutine(body());
  RunFrames(3);
  // Three frames have checked the condition and found it false, so the change is first seen in
  // frame 4.
  flag = true;
  Step();
  EXPECT_EQ(journal, (Journal{"passed-at-once@0", "passed-later@4"}));
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
  Host* h = MakeHost();
  int ran = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++ran;
    }
  };
  auto one = h->StartCoroutine(loop());
  auto two = h->StartCoroutine(loop());
  Step();
  EXPECT_EQ(ran, 2);
  h->StopCoroutine(one);
  Step();
  EXPECT_EQ(ran, 3);
  // Deactivation ends the routine for good, and activating the object again does not resume it.
  // Only the third loop counts after this, taking ran from 3 to 4 in the frame that destroys the
  // object.
  h->gameObject()->SetActive(false);
  EXPECT_FALSE(two.running());
  h->gameObject()->SetActive(true);
  auto three = h->StartCoroutine(loop());
  engine::Destroy(h->gameObject());
  Step();  // the routine still runs in this frame; destruction comes after
  Step();
  EXPECT_FALSE(three.running());
  EXPECT_EQ(ran, 4);
  EXPECT_EQ(eng().routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndReturnsNothing) {
  Host* h = MakeHost();
  h->gameObject()->SetActive(false);
  auto body = []() -> Routine { co_return; };
  EXPECT_FALSE(h->StartCoroutine(body()).running());
  EXPECT_EQ(log().Count("is inactive"), 1);
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedAndStopsWithItsParent) {
  Host* h = MakeHost();
  auto child = [this](int frames) -> Routine {
    Note("child-start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Note("child-end");
  };
  auto parent = [&]() -> Routine {
    co_await child(2);
    Note("parent-after");
    // The second child starts at frame 2 and would need until frame 7, but the parent is stopped
    // after frame 4. Neither "child-end" nor "never" is then written, although ten more frames
    // run.
    co_await child(5);
    Note("never");
  };
  auto handle = h->StartCoroutine(parent());
  RunFrames(4);
  h->StopCoroutine(handle);
  RunFrames(10);
  // The parent goes on in the same frame pass in which its child ended.
  EXPECT_EQ(journal, (Journal{"child-start@0", "child-end@2", "parent-after@2", "child-start@2"}));
  EXPECT_EQ(eng().routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  Host* h = MakeHost();
  engine::RoutineHandle self;
  auto body = [&]() -> Routine {
    co_await NextFrame{};
    // Stopping cannot interrupt the segment that is running, so the next line still executes and
    // the routine ends at the wait after it.
    h->StopAllCoroutines();
    Note("rest-of-segment");
    co_await NextFrame{};
    Note("never");
  };
  self = h->StartCoroutine(body());
  RunFrames(3);
  EXPECT_EQ(journal, (Journal{"rest-of-segment@1"}));
  EXPECT_FALSE(self.running());
}

TEST_F(RoutineTest, ErrorInARoutineIsLoggedAndEndsIt) {
  Host* h = MakeHost();
  auto body = []() -> Routine {
    co_await NextFrame{};
    // The throw comes after a wait, so it happens inside Step, which has to log it and return
    // normally.
    throw std::runtime_error("boom");
  };
  auto handle = h->StartCoroutine(body());
  Step();
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(log().Count("boom"), 1);
}

TEST_F(RoutineTest, InvokeByNameOnceRepeatingAndCancelled) {
  Host* h = MakeHost();
  h->Invoke("Tick", 0.1);
  EXPECT_TRUE(h->IsInvoking("Tick"));
  RunFor(0.2);
  EXPECT_EQ(h->ticks, 1);
  EXPECT_FALSE(h->IsInvoking());
  h->InvokeRepeating("Tick", 0, 0.5);
  // A little more than two periods, so the third call, due 1.0 s after the first, still falls
  // inside.
  RunFor(1.01);
  EXPECT_EQ(h->ticks, 4);  // at 0.2+, 0.7+, 1.2+
  h->CancelInvoke("Tick");
  RunFor(1.0);
  EXPECT_EQ(h->ticks, 4);
  h->Invoke("Missing", 0);
  Step();
  EXPECT_EQ(log().Count("Trying to Invoke method: Host.Missing couldn't be called."), 1);
}

// Frames of 0.2 s against a 0.5 s repeat: each call is due one rate after
// the last was due (0.05, 0.55, 1.05 ...), not one rate after the frame that
// made it, so the calls keep their phase however long the frames are.
TEST_F(RoutineTest, ARepeatingInvokeKeepsItsPhaseWhenFramesAreLong) {
  Host* h = MakeHost();
  h->InvokeRepeating("Tick", 0.05, 0.5);
  // Thirteen frames reach 2.6 s, just past the call due at 2.55. Counting from the frame that made
  // the first call would give 0.2 + 0.5 = 0.7, and the second tick would slip from frame 3 to
  // frame 4.
  for (int i = 0; i < 13; ++i) Step(0.2);
  // Due at 0.05, 0.55, 1.05, 1.55, 2.05, 2.55: the frames at 0.2, 0.6, 1.2, 1.6, 2.2, 2.6 s.
  EXPECT_EQ(journal, (Journal{"tick@1", "tick@3", "tick@6", "tick@8", "tick@11", "tick@13"}));
}

TEST_F(RoutineTest, InvokeEndsWithItsOwner) {
  Host* h = MakeHost();
  h->Invoke("Tick", 1.0);
  engine::Destroy(h->gameObject());
  // The wait runs past the due time of 1.0 s, so an invoke that survived its owner would have left
  // a tick.
  RunFor(2.0);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(eng().invokes().Count(), 0u);
}

}  // namespace
