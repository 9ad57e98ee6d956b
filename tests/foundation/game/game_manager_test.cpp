/*
 * Checks how GameManager reacts to application and scene events: reminders are scheduled on
 * suspend and quit and cancelled on start and resume, quitting inside a level costs a life, scene
 * loads empty the top bar stack, and Init starts the life tick. The fixture installs a recording
 * notification service and sets the clock before it creates the manager. Tests then send engine
 * events and read the recorded calls, the stored lives or the bar.
 */
#include "foundation/game/game_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/events/event_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "level/game_play_manager.h"
#include "platform/services/services.h"
#include "screens/top_bar/top_bar_manager.h"
#include "support/engine_fixture.h"

namespace {

using S = std::vector<std::string>;

// The notification schedule, noting every call in order.
class RecordingNotifications final : public services::ILocalNotificationService {
 public:
  // Notes the call before forwarding it to a real schedule, so tests can check both the order of
  // calls and what is pending in the end.
  void Schedule(const services::LocalNotification& n) override {
    calls.push_back("send " + std::to_string(n.id));
    inner.Schedule(n);
  }
  void Cancel(int id) override {
    calls.push_back("cancel " + std::to_string(id));
    inner.Cancel(id);
  }
  void CancelAll() override {
    calls.push_back("cancel all");
    inner.CancelAll();
  }
  std::map<int, services::ScheduledNotification> Pending() const override { return inner.Pending(); }

  S calls;
  services::LocalNotificationSchedule inner;
};

class GameManagerTest : public testing_support::EngineTest {
 protected:
  // The recorder has to be installed before GameManager::Instance() and the first Step, or the
  // "cancel all" made at start would not be noted.
  GameManagerTest() : notifications_(std::make_shared<RecordingNotifications>()) {
    services::SetLocalNotifications(notifications_);
    driver().wallClock().SetLocal(*engine::DateTime::FromParts(2024, 3, 7, 14, 0, 0));
    eng().RegisterScene("Map", [] {});
    // Each load of this scene builds a new level and points level_ at it; a pointer kept from an
    // earlier load must not be used.
    eng().RegisterScene("GamePlay",
                        [this] { level_ = eng().CreateObject("level")->AddComponent<GamePlay::GamePlayManager>(); });
    eng().LoadSceneImmediate("Map");
    // Today's daily bonus claimed, so its reminder falls tomorrow morning (a
    // reminder already due is not scheduled).
    DataManager::Get()->common.SetString("dailybonus_time",
                                         DateTimeUtils::ToStoredText(DateTimeUtils::GetTomorrowTimeStamp()));
    manager_ = GameManager::Instance();
    Step();
  }
  GameManager& manager() { return *manager_; }
  S& calls() { return notifications_->calls; }
  // No life left and the next one due in 90 s, so the lives reminder is scheduled.
  static void NoLifeLeft() {
    DataManager::Get()->currency.SetHearts(0);
    HeartManager::SetRecoverTime();
  }
  void EnterLevel() {
    eng().LoadSceneImmediate("GamePlay");
    // Being in the level scene is not enough to count as playing, so the flag is set as well,
    // after the load has filled level_.
    level_->inGame = true;
  }

  GamePlay::GamePlayManager* level_ = nullptr;
  std::shared_ptr<RecordingNotifications> notifications_;

 private:
  GameManager* manager_ = nullptr;
};

TEST_F(GameManagerTest, StartCancelsEveryReminderAndTheFlagOpensTheNewestMapOnce) {
  EXPECT_EQ(calls(), S{"cancel all"});
  EXPECT_TRUE(manager().needOpenNewestMap);
  manager().ResetOpenNewestMap();
  EXPECT_FALSE(manager().needOpenNewestMap);
}

TEST_F(GameManagerTest, SuspendSchedulesBothRemindersAndResumeCancelsAll) {
  NoLifeLeft();
  calls().clear();
  eng().SendApplicationPause(true);
  // Each reminder is cancelled before it is sent again, which leaves one pending per id however
  // often the game is suspended.
  EXPECT_EQ(calls(), (S{"cancel 3000", "send 3000", "cancel 1000", "send 1000"}));
  eng().SendApplicationPause(false);
  EXPECT_EQ(calls().back(), "cancel all");
  EXPECT_TRUE(notifications_->Pending().empty()) << "the daily-bonus reminder too";
}

TEST_F(GameManagerTest, QuittingCostsALifeOnlyDuringALevel) {
  struct Case {
    const char* name;
    bool inLevel;
    int hearts;
    bool unlimited;
    int heartsAfter;
  } cases[] = {
      {"on the map", false, 3, false, 3},
      {"during a level", true, 3, false, 2},
      {"during a level, no life", true, 0, false, 0},
      {"during a level, unlimited", true, 3, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have ended in the level scene, so each one starts from the map again.
    eng().LoadSceneImmediate("Map");
    if (c.inLevel) EnterLevel();
    DataManager::Get()->currency.SetHearts(c.hearts);
    // Clears an unlimited period left by an earlier case before the current one may set its own.
    DataManager::Get()->currency.SetString("time_unlimit", "");
    if (c.unlimited) HeartManager::SetUnlimit(3600);
    eng().SendApplicationQuit();
    EXPECT_EQ(HeartManager::GetHeart(), c.heartsAfter);
  }
}

TEST_F(GameManagerTest, QuittingDuringALevelSpendsTheLastLifeThenSchedulesBothReminders) {
  EnterLevel();
  // With one life left no lives reminder would be due, so seeing "send 1000" below proves that the
  // life is taken before the reminders are worked out.
  DataManager::Get()->currency.SetHearts(1);
  calls().clear();
  eng().SendApplicationQuit();
  EXPECT_EQ(HeartManager::GetHeart(), 0);
  EXPECT_EQ(calls(), (S{"cancel 3000", "send 3000", "cancel 1000", "send 1000"}));
  EXPECT_EQ(notifications_->Pending().at(1000).notification.delaySeconds, 120) << "the refill started at the quit";

  level_->inGame = false;  // the level was reset: in the level scene but not in game
  DataManager::Get()->currency.SetHearts(2);
  eng().SendApplicationQuit();
  EXPECT_EQ(HeartManager::GetHeart(), 2);
}

TEST_F(GameManagerTest, EverySceneLoadEmptiesTheTopBarStack) {
  auto* bar = TopBarManager::Instance();
  // The second "Map" reloads the scene already open, which must empty the stack too. Two entries
  // are pushed so that removing just one would fail.
  for (const char* scene : {"GamePlay", "Map", "Map"}) {
    SCOPED_TRACE(scene);
    bar->topBarConfigs.push_back(TopBarConfig{});
    bar->topBarConfigs.push_back(TopBarConfig{});
    eng().LoadSceneImmediate(scene);
    EXPECT_TRUE(bar->topBarConfigs.empty());
  }
}

TEST_F(GameManagerTest, InitStartsTheLifeTickEveryHalfSecond) {
  auto& currency = DataManager::Get()->currency;
  currency.SetHearts(2);
  const engine::DateTime now = engine::DeviceClock::LocalNow();
  // One second short of the 120 s a life takes, so the two seconds that follow would earn a life
  // if a tick were running.
  currency.SetString("time_recovery", DateTimeUtils::ToStoredText(now.AddSeconds(-119)));
  RunFor(2);
  EXPECT_EQ(HeartManager::GetHeart(), 2) << "no tick before Init";
  manager().Init();
  EXPECT_EQ(HeartManager::GetHeart(), 3) << "the first tick runs at once";  // 121 s have passed
  // Starts the wait again at 119 s. After 0.6 s the tick at 0.5 s has seen about 119.5 s and gives
  // nothing; by 1.2 s the tick at 1.0 s has seen 120 s and gives the fourth life.
  currency.SetString("time_recovery", DateTimeUtils::ToStoredText(engine::DeviceClock::LocalNow().AddSeconds(-119)));
  RunFor(0.6);
  EXPECT_EQ(HeartManager::GetHeart(), 3);
  RunFor(0.6);
  EXPECT_EQ(HeartManager::GetHeart(), 4) << "ticks keep running every 0.5 s";
}

TEST_F(GameManagerTest, TheProgressChoiceIsHeardAndDestructionUnhooks) {
  EventManager::Fire(ServerChooseDataEvent{false});  // nothing visible to re-read
  engine::Destroy(manager().gameObject());
  // The frame lets the destruction finish; only then can the scene load show that the listener is
  // gone, by leaving the pushed entry in place.
  Step();
  auto* bar = TopBarManager::Instance();
  bar->topBarConfigs.push_back(TopBarConfig{});
  eng().LoadSceneImmediate("Map");
  EXPECT_EQ(bar->topBarConfigs.size(), 1u) << "no longer listening to scene loads";
}

}  // namespace
