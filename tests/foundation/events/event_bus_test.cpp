/*
 * Exercises the event bus: subscribing, delivery in order, delayed removal and the clean-ups that
 * carry removal out. An unsubscribed action is only marked in Removed() and keeps its slot in
 * Actions() until a clean-up, which comes after an outermost delivery that succeeds, from the
 * helper's timer, or by a direct CleanUp call. Listeners write tagged entries to one shared
 * journal, so a test reads both who ran and in which order. Dropping watchers whose component was
 * destroyed is a separate step, tied to scene loads.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/events/app_events.h"
#include "foundation/events/event_helper.h"
#include "foundation/events/event_manager.h"
#include "support/engine_fixture.h"

namespace {

using Journal = std::vector<std::string>;

struct Ping {
  int n = 0;
};

// A subscriber component with a few named reactions.
struct Listener : engine::Component {
  Journal* journal = nullptr;
  std::string tag;
  std::function<void()> during;  // runs inside OnA, once
  void OnA(const Ping& p) {
    journal->push_back(tag + ".A" + std::to_string(p.n));
    if (during) {
      // The callback is taken out and the member cleared before the call, because a callback may
      // fire Ping again and re-enter OnA; otherwise it would run itself without end. The explicit
      // nullptr is needed since a moved-from std::function has an unspecified state.
      auto f = std::move(during);
      during = nullptr;
      f();
    }
  }
  void OnB(const Ping& p) { journal->push_back(tag + ".B" + std::to_string(p.n)); }
  void Throw(const Ping&) { throw std::runtime_error("listener failed"); }
};

struct PlainWatcher {};

class EventBusTest : public testing_support::EngineTest {
 protected:
  // Listeners made by one test share its journal, and the tag tells their entries apart: tag "a"
  // receiving Ping{1} in OnA writes "a.A1".
  Listener* Make(const std::string& tag) {
    auto* l = eng().CreateObject(tag)->AddComponent<Listener>();
    l->journal = &journal;
    l->tag = tag;
    return l;
  }
  static void Fire(int n) { EventManager::Fire(Ping{n}); }
  // Looks up the Ping handler to inspect its lists. Tests dereference the result directly, so they
  // must subscribe to or fire Ping first.
  static Handler<Ping>* H() { return EventManager::Instance().Find<Ping>(); }
  Journal journal;
};

TEST_F(EventBusTest, UnsubscribeBeforeAnyUseCreatesNothing) {
  Listener* a = Make("a");
  EventManager::Unsubscribe(a, &Listener::OnA);
  // Existence is checked before Fire, because Fire itself creates the manager and its helper
  // object.
  EXPECT_FALSE(EventManager::Exists());
  EXPECT_EQ(eng().FindObject("[EventHelper]"), nullptr);
  Fire(1);
  EXPECT_TRUE(EventManager::Exists());
  EXPECT_NE(eng().FindObject("[EventHelper]"), nullptr);
}

TEST_F(EventBusTest, SameActionTwiceStandsOnceWithItsFirstWatcher) {
  Listener* a = Make("a");
  PlainWatcher other;
  EventManager::Subscribe<Ping>(engine::AnyRef(a), {a, &Listener::OnA});
  // The action is the same target and method, so the different watcher does not make it a second
  // subscription, and the first watcher stays on record.
  EventManager::Subscribe<Ping>(engine::AnyRef(&other), {a, &Listener::OnA});
  Fire(1);
  EXPECT_EQ(journal, (Journal{"a.A1"}));
  ASSERT_EQ(H()->Watchers().size(), 1u);
  EXPECT_EQ(H()->Watchers()[0], engine::AnyRef(a));
}

// Each row: what happens before or during one delivery, and what the two
// deliveries that follow print.
TEST_F(EventBusTest, DeliverySequences) {
  struct Row {
    const char* name;
    // Runs after a subscribed OnA and b subscribed OnB, and before the first of the two
    // deliveries.
    std::function<void(Listener*, Listener*)> arrange;
    Journal expected;
    size_t actionsAfter;
  };
  std::vector<Row> rows = {
      {"unsubscribe then subscribe keeps the place",
       [](Listener* a, Listener* b) {
         EventManager::Unsubscribe(a, &Listener::OnA);
         EventManager::Subscribe(a, &Listener::OnA);
       },
       {"a.A1", "b.B1", "a.A2", "b.B2"},
       2},
      {"two unsubscribes and one subscribe stay removed",
       [](Listener* a, Listener* b) {
         EventManager::Unsubscribe(a, &Listener::OnA);
         EventManager::Unsubscribe(a, &Listener::OnA);
         // One subscribe takes back only one of the two removals, so a mark is left and the
         // delivery's clean-up drops the action.
         EventManager::Subscribe(a, &Listener::OnA);
       },
       {"b.B1", "b.B2"},
       1},
      {"an action unsubscribing a later one skips it at once",
       [](Listener* a, Listener* b) { a->during = [b] { EventManager::Unsubscribe(b, &Listener::OnB); }; },
       {"a.A1", "a.A2"},
       1},
      {"an action subscribing a new one runs it in the same delivery",
       [](Listener* a, Listener* b) { a->during = [a] { EventManager::Subscribe(a, &Listener::OnB); }; },
       {"a.A1", "b.B1", "a.B1", "a.A2", "b.B2", "a.B2"},
       3},
      {"unsubscribed and subscribed again during the delivery still runs",
       [](Listener* a, Listener* b) {
         a->during = [b] {
           EventManager::Unsubscribe(b, &Listener::OnB);
           EventManager::Subscribe(b, &Listener::OnB);
         };
       },
       {"a.A1", "b.B1", "a.A2", "b.B2"},
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    journal.clear();
    // New listeners for each row, so a callback left in during cannot leak into the next one.
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventManager::Subscribe(a, &Listener::OnA);
    EventManager::Subscribe(b, &Listener::OnB);
    row.arrange(a, b);
    // The first delivery shows the immediate effect of the arrangement, the second what is left
    // after clean-up.
    Fire(1);
    Fire(2);
    EXPECT_EQ(journal, row.expected);
    EXPECT_EQ(H()->Actions().size(), row.actionsAfter);
    EXPECT_EQ(H()->Watchers().size(), row.actionsAfter);
    EXPECT_TRUE(H()->Removed().empty());
    // A row may have subscribed a to OnB as well, so both methods are removed for both listeners.
    // The direct CleanUp then applies the marks, and the assertion stops the test if a leftover
    // action would distort the next row.
    for (Listener* l : {a, b}) {
      EventManager::Unsubscribe(l, &Listener::OnA);
      EventManager::Unsubscribe(l, &Listener::OnB);
    }
    EventManager::Instance().CleanUp();
    ASSERT_TRUE(H()->Actions().empty());
  }
}

TEST_F(EventBusTest, ThrowingActionEndsTheDeliveryAndReachesTheFirer) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventManager::Subscribe(a, &Listener::Throw);
  EventManager::Subscribe(b, &Listener::OnB);
  EventManager::Subscribe(a, &Listener::OnA);
  // Leaves one pending removal behind, which serves as the sign that the failed delivery skipped
  // its clean-up.
  EventManager::Unsubscribe(a, &Listener::OnA);
  EXPECT_THROW(Fire(1), std::runtime_error);
  EXPECT_TRUE(journal.empty()) << "actions after the failing one are not invoked";
  EXPECT_EQ(H()->Removed().size(), 1u) << "no clean-up after a failed delivery";
}

TEST_F(EventBusTest, SceneLoadDropsDestroyedComponentWatchersOnly) {
  eng().RegisterScene("Next", [] {});
  Listener* a = Make("a");
  // Keeps a alive across the scene load, so that b is the only watcher whose component is gone.
  eng().DontDestroyOnLoad(a->gameObject());
  Listener* b = Make("b");
  PlainWatcher plain;
  EventManager::Subscribe(a, &Listener::OnA);
  EventManager::Subscribe(b, &Listener::OnB);
  // A watcher that is not a component has no engine lifetime to check, so the scene load must
  // leave it subscribed.
  EventManager::Subscribe<Ping>(engine::AnyRef(&plain), engine::Action<const Ping&>::Keyed(&plain, [](const Ping&) {}));
  engine::Destroy(b->gameObject());
  Step();
  EXPECT_EQ(H()->Actions().size(), 3u) << "a destroyed watcher stays until the next scene load";
  eng().LoadScene("Next");
  Step();
  EXPECT_EQ(H()->Actions().size(), 2u);
  Fire(1);
  EXPECT_EQ(journal, (Journal{"a.A1"}));
}

TEST_F(EventBusTest, PeriodicCleanUpRunsOnTheFirstFrameAfterTenSeconds) {
  Listener* a = Make("a");
  EventManager::Subscribe(a, &Listener::OnA);
  // The pending removal is the visible signal here: nothing is fired, so only the timer can empty
  // the list.
  EventManager::Unsubscribe(a, &Listener::OnA);
  auto* helper = eng().FindObject("[EventHelper]")->GetComponent<EventHelper>();
  int frames = 0;
  // The frame limit ends the loop even if the clean-up never comes; the range check below then
  // fails.
  while (!H()->Removed().empty() && frames < 2000) {
    Step();
    ++frames;
  }
  // One frame for Start, 600 frames to reach 10 s, one more to pass it, one to act.
  EXPECT_GE(frames, 601);
  EXPECT_LE(frames, 603);
  EXPECT_TRUE(H()->Actions().empty());
  EXPECT_FLOAT_EQ(helper->cleanupTimer(), 0.0f) << "the clean-up frame adds no time";
}

// Quarter-second frames add up exactly, so the frame whose clean-up check
// sees exactly 10 s is known: only a timer past 10 s cleans up.
TEST_F(EventBusTest, TheCleanUpNeedsMoreThanTenSecondsNotTenExactly) {
  Listener* a = Make("a");
  EventManager::Subscribe(a, &Listener::OnA);
  EventManager::Unsubscribe(a, &Listener::OnA);
  auto* helper = eng().FindObject("[EventHelper]")->GetComponent<EventHelper>();
  // Forty steps of 0.25 s make 10 s; the bound of 100 only prevents an endless loop.
  for (int i = 0; i < 100 && helper->cleanupTimer() < 10.0f; ++i) Step(0.25);
  ASSERT_FLOAT_EQ(helper->cleanupTimer(), 10.0f);
  // The check comes before the time is added: this frame sees 10.0, keeps the removal and moves on
  // to 10.25. The next frame sees 10.25, cleans up and resets the timer to 0.
  Step(0.25);
  EXPECT_FALSE(H()->Removed().empty()) << "a timer of exactly 10 s does not clean up";
  EXPECT_FLOAT_EQ(helper->cleanupTimer(), 10.25f);
  Step(0.25);
  EXPECT_TRUE(H()->Removed().empty());
  EXPECT_FLOAT_EQ(helper->cleanupTimer(), 0.0f);
}

TEST_F(EventBusTest, NestedFireOfAnotherTypeCompletesInside) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  struct Other {};
  EventManager::Subscribe(a, &Listener::OnA);
  EventManager::Subscribe<Other>(
      engine::AnyRef(b), engine::Action<const Other&>::Keyed(b, [this](const Other&) { journal.push_back("other"); }));
  EventManager::Subscribe(b, &Listener::OnB);
  // The nested event is delivered in full before OnA returns, so "other" lands between a's entry
  // and b's.
  a->during = [] { EventManager::Fire(Other{}); };
  Fire(1);
  EXPECT_EQ(journal, (Journal{"a.A1", "other", "b.B1"}));
}

TEST_F(EventBusTest, NestedFireOfTheSameTypeCleansUpOnlyWhenTheOuterDeliveryEnds) {
  // A leaves and fires again: the inner delivery must not close the gap A
  // left, or the outer one, walking by position, skips B.
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  EventManager::Subscribe(a, &Listener::OnA);
  EventManager::Subscribe(b, &Listener::OnB);
  EventManager::Subscribe(c, &Listener::OnB);
  a->during = [a] {
    EventManager::Unsubscribe(a, &Listener::OnA);
    Fire(2);
    // The inner delivery already skips a, yet all three slots are still there. Were a's slot
    // closed now, b would move from position 1 to 0 and the outer delivery, going on at 1, would
    // reach c instead.
    EXPECT_EQ(H()->Actions().size(), 3u) << "no clean-up inside the outer delivery";
  };
  Fire(1);
  EXPECT_EQ(journal, (Journal{"a.A1", "b.B2", "c.B2", "b.B1", "c.B1"}));
  EXPECT_EQ(H()->Actions().size(), 2u);
  EXPECT_TRUE(H()->Removed().empty());
  Fire(3);
  EXPECT_EQ(journal.back(), "c.B3");
}

TEST_F(EventBusTest, ActionOfADestroyedTargetDoesNotRun) {
  Listener* a = Make("a");
  EventManager::Subscribe(a, &Listener::OnA);
  engine::Destroy(a->gameObject());
  Step();
  Fire(1);  // its watcher is dropped only at the next scene load; the call is skipped
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusTest, RecordsCarryTheirFields) {
  Listener* a = Make("a");
  int seen = 0;
  EventManager::Subscribe<OnMapChangeEvent>(
      engine::AnyRef(a), engine::Action<const OnMapChangeEvent&>::Keyed(
                             a, [&](const OnMapChangeEvent& e) { seen = e.hotelId * 10 + e.regionId; }));
  EventManager::Fire(OnMapChangeEvent{3, 2});
  // Both fields enter the number at different places, 3 * 10 + 2 = 32, so swapped fields would
  // give 23.
  EXPECT_EQ(seen, 32);
  ServerLoginEvent empty;
  EXPECT_EQ(empty.result, nullptr);
}

}  // namespace
