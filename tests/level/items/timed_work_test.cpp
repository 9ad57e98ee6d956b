// Timed work on hotel 1's floor: work times, pause and reset during the
// work, SuperMachines, and the Genie during a cleaning.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "level/characters/player_controller.h"
#include "level/game_play_manager.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_move.h"
#include "level/visuals/show_food_timer.h"
#include "platform/engine/object.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace timed_work_test {

using GamePlay::CharacterStatus;
using GamePlay::GamePlayManager;
using GamePlay::ItemStatus;
using GamePlay::PlayerController;

// Position id that, with the name code "room_1", finds the room in the item manager.
constexpr int kRoom1 = 8;

class TimedWorkTest : public testing_support::EngineTest {
 protected:
  // Puts the record in as level 9 and starts it. The SuperMachines boost is set between Prepare
  // and Begin, so it is in place before play starts. The method must return void, because
  // ASSERT_TRUE returns from the function it stands in.
  void Play(bool superMachines = false) {
    GamePlay::LevelData record = testing_support::LevelRecord(1, 600, {{1}, {1}, {}, {1}});
    record.keys = 1;
    play.UseLevel(9, record);
    ASSERT_TRUE(play.Prepare(9));
    GamePlayManager::boostData->superMachines = superMachines;
    ASSERT_TRUE(play.Begin());
  }
  static PlayerController* Player() { return PlayerController::Instance(); }
  // Runs until the main character starts its work pose; the time it took.
  bool UntilWorking(double seconds = 10) {
    // The walk ends where the "Job" animation begins, so time advanced after this call counts as
    // work alone. False means the pose did not come within the limit.
    return play.AdvanceUntil([] { return Player()->currSkeleton->startingAnimation == "Job"; }, seconds);
  }
  GamePlay::InteractToMove* Room1() const {
    return GamePlay::InteractItemManager::Instance()->GetItemWithPosIdAndNameCode("room_1", kRoom1);
  }

  testing_support::LevelDriver play{driver()};
};

// Asks the timer component directly, with no machine or character involved. The 9 of the default
// rows is the value given in the timer data below, while 5 comes from the coffee machine's row and
// 2.5 is that row halved.
TEST_F(TimedWorkTest, TheWorkTimeComesFromTheUpgradeRowInEffectAndSuperMachinesHalvesIt) {
  Play();
  engine::Object* o = eng().CreateObject("clock");
  auto* clock = o->AddComponent<GamePlay::ShowFoodTimer>();
  struct Case {
    const char* name;
    std::optional<std::string> config;  // nothing: no data at all
    bool superMachines;
    float seconds;
  };
  const Case cases[] = {
      {"no data", std::nullopt, false, 0},
      {"no configuration: the default", "", false, 9},
      {"the coffee machine's row", "coffee_machine", false, 5},
      {"no such row: the default", "no_such_item", false, 9},
      {"SuperMachines", "coffee_machine", true, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the "no data" row would depend on what the clock held before it.
    clock->data.reset();
    if (c.config) clock->data = GamePlay::ShowFoodTimerInfor{{}, 9, *c.config};
    GamePlayManager::boostData->superMachines = c.superMachines;
    EXPECT_FLOAT_EQ(clock->GetTimePlay(), c.seconds);
  }
  EXPECT_EQ(log().Count("get timer null at no_such_item"), 1);
}

// The work lasts 5 s: 2 s before the pause and 2.9 s after it make 4.9, still without coffee, and
// 0.2 s more crosses the end. The 10 s spent paused must add nothing.
TEST_F(TimedWorkTest, AMachinePausedMidWorkGoesOnFromThereAndAResetLeavesNoCompletion) {
  Play();
  ASSERT_TRUE(play.TapObject("coffee_machine"));
  ASSERT_TRUE(UntilWorking());
  play.Advance(2);
  play.level()->PauseGame(false);
  play.Advance(10);
  EXPECT_FALSE(Player()->CheckHasItem("coffee")) << "paused";
  play.level()->UnPause();
  play.Advance(2.9);
  EXPECT_FALSE(Player()->CheckHasItem("coffee"));
  play.Advance(0.2);
  EXPECT_TRUE(Player()->CheckHasItem("coffee")) << "5 s of work in all";
  EXPECT_EQ(Player()->status, CharacterStatus::Free);

  ASSERT_TRUE(play.TapObject("coffee_machine"));
  ASSERT_TRUE(UntilWorking());
  play.level()->RefreshLevel();
  // Twice the work time, so a work timer that outlived the reset would have delivered its coffee
  // by now.
  play.Advance(10);
  EXPECT_FALSE(Player()->CheckHasItem("coffee")) << "the reset emptied the hands and dropped the work";
}

TEST_F(TimedWorkTest, WithSuperMachinesAFiveSecondMachineWorksTwoAndAHalf) {
  Play(true);
  ASSERT_TRUE(play.TapObject("coffee_machine"));
  ASSERT_TRUE(UntilWorking());
  // 2.4 s and then 2.6 s enclose the halved time of 2.5 s.
  play.Advance(2.4);
  EXPECT_FALSE(Player()->CheckHasItem("coffee"));
  play.Advance(0.2);
  EXPECT_TRUE(Player()->CheckHasItem("coffee"));
}

TEST_F(TimedWorkTest, TheGenieCleansAtOnceAndFreesTheMainCharacterMidCleaning) {
  Play();
  Room1()->ChangeStatus(ItemStatus::Dirty);
  ASSERT_TRUE(play.TapObject("broom_shelf"));
  ASSERT_TRUE(play.TapObject("room_1"));
  // Tapped again before the first visit is done, so that an entry for the room waits in the queue
  // when the Genie comes.
  ASSERT_TRUE(play.TapObject("room_1"));
  // The longer limit leaves time for two walks, first to the shelf and then to the room.
  ASSERT_TRUE(UntilWorking(15));
  EXPECT_FALSE(Player()->CheckHasItem("broom")) << "used up as the cleaning starts";
  EXPECT_EQ(Player()->GetNumPositon(), 1) << "the second tap on the room is still queued";
  play.level()->UsingGenie();
  EXPECT_EQ(Room1()->status, ItemStatus::Free);
  EXPECT_EQ(Room1()->CurrentState(), "idle");
  EXPECT_EQ(Player()->status, CharacterStatus::Free);
  EXPECT_TRUE(Player()->listCachePositionMove.empty()) << "the room's queued entries went with it";
  play.Advance(10);
  EXPECT_EQ(Room1()->status, ItemStatus::Free) << "no late completion";
}

}  // namespace timed_work_test
