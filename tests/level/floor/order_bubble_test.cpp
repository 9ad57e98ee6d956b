// Order bubbles on hotel 1's floor: the patience phases with their upgrade
// bonus, the expiry of a check-in, and the Rocket restart.

#include <gtest/gtest.h>

#include <string>

#include "level/characters/customer_controller.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace {

using GamePlay::BubbleStatus;
using testing_support::GuestView;
using testing_support::LevelDriver;

// Plays one guest with short, known patience times, so that each change of mood and each expiry
// can be checked against the level's clock.
class OrderBubbleTest : public testing_support::EngineTest {
 protected:
  // Level 2 with one guest of this template and the timing given.
  void Play(const GamePlay::OrderTemplate& order, const TimeConfig& timing) {
    // The timing is registered under the same name that the record below refers to; the two must
    // match for the level to use it.
    LevelDriver::UseTiming("bubble", timing);
    GamePlay::LevelData record = testing_support::LevelRecord(1, 300, order, "bubble");
    record.keys = 1;
    play.UseLevel(2, record);
    ASSERT_TRUE(play.Enter(2));
  }
  // Starts from a copy of the easy timing, so everything but the two patience times keeps its
  // usual value and the shared configuration is not changed. The first three numbers are the
  // seconds spent in Happy, Sad and Angry.
  static TimeConfig Timing(TimeOrder room, TimeOrder food) {
    TimeConfig t = GamePlay::GamePlayDataManager::generalData->configType["easy"];
    t.timeOrderRoom = room;
    t.timeOrderFood = food;
    return t;
  }
  GuestView First() const { return play.Guests().empty() ? GuestView{} : play.Guests().front(); }
  bool UntilOrdering(const std::string& code) {
    return play.AdvanceUntil([&] { return First().step == code && First().bubbleShowing; }, 40);
  }
  static engine::Color Colour(const std::string& hex) { return UIUtils::HexToColor(hex).ToColor(); }
  // Needs a guest on the floor, since it reads through the guest's bubble without a check.
  engine::Color Background() const { return First().guest->bubble->imgBg->color; }

  LevelDriver play{driver()};
};

TEST_F(OrderBubbleTest, ACheckInThatExpiresLeavesWithoutARoomAsABanishedGuestAndAnExpiredOrder) {
  Play({{1}, {1}, {}, {1}}, Timing({6, 3, 2, 0}, {6, 3, 2, 0}));
  ASSERT_TRUE(UntilOrdering("checkin"));
  const double shown = play.now();
  ASSERT_TRUE(play.AdvanceUntil([] { return GamePlay::GamePlayManager::dataCount->no_expire == 1; }, 20));
  EXPECT_NEAR(play.now() - shown, 6 + 3 + 2, 0.05) << "the lobby sofa's first level adds nothing";
  EXPECT_EQ(GamePlay::GamePlayManager::dataCount->no_banished, 1);
  EXPECT_FALSE(First().bubbleShowing);
  EXPECT_EQ(First().status, GamePlay::CharacterStatus::MissOrder);
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.HasResult(); }, 15)) << "it walks out and the level ends";
  // Asked for by name, because a guest that has returned to the pool is no longer in the list that
  // First reads.
  EXPECT_EQ(play.Guest("customer0").vertex, 0) << "left through the door";
  // The guest never got a room, so the goal of one key stays unmet.
  EXPECT_EQ(play.Result(), GamePlay::GamePreviousState::NotEnoughKey);
}

TEST_F(OrderBubbleTest, AnOrderFromARoomLastsItsThreePhasesPlusTheRoomsBonus) {
  // Changed before the level is entered, so the bonus is in place when the room's order begins.
  for (UpgradeData& row : UpgradeManager::GetUpgradeDatas(1)->data)
    if (row.ConfigName() == "room_1") row.bonusPatience = 4;
  // The two timings differ so that the test can tell which one applies: the coffee order uses the
  // food times, and the bonus lengthens only Happy, giving 14 + 5 + 5 = 24 seconds.
  Play({{1}, {1}, {1, 0}, {1}}, Timing({30, 10, 10, 0}, {10, 5, 5, 0}));
  ASSERT_TRUE(UntilOrdering("checkin"));
  ASSERT_TRUE(play.TapObject("room_1"));
  ASSERT_TRUE(UntilOrdering("coffee"));
  const double shown = play.now();
  EXPECT_EQ(First().status, GamePlay::CharacterStatus::InRoom);
  play.Advance(14.1);
  EXPECT_EQ(First().mood, BubbleStatus::Sad) << "Happy lasted 10 + 4";
  // Brings the time to 14.1 + 9.75 = 23.85 seconds, just short of the expiry at 24.
  play.Advance(9.75);
  EXPECT_EQ(GamePlay::GamePlayManager::dataCount->no_expire, 0);
  ASSERT_TRUE(play.AdvanceUntil([] { return GamePlay::GamePlayManager::dataCount->no_expire == 1; }, 1));
  EXPECT_NEAR(play.now() - shown, 24, 0.05);
  EXPECT_EQ(GamePlay::GamePlayManager::dataCount->no_banished, 0) << "a guest with a room is no banished guest";
}

TEST_F(OrderBubbleTest, RocketInAngryRestartsTheFullPatienceInHappyAndTheLostSmileStaysLost) {
  Play({{1}, {1}, {}, {1}}, Timing({4, 2, 5, 0}, {4, 2, 5, 0}));
  ASSERT_TRUE(UntilOrdering("checkin"));
  const GeneralData& colours = *GamePlay::GamePlayDataManager::generalData;
  // Angry begins after 4 + 2 = 6 seconds, inside the 7 allowed.
  ASSERT_TRUE(play.AdvanceUntil([&] { return First().mood == BubbleStatus::Angry; }, 7));
  EXPECT_EQ(Background(), Colour(colours.colorBgAngry));
  // The fill starts again with each phase, so 0.42 of Angry's 5 seconds is reached about 2.1
  // seconds in, just after the blinking begins.
  ASSERT_TRUE(play.AdvanceUntil([&] { return First().fill >= 0.42f; }, 3));
  EXPECT_EQ(Background(), Colour(colours.colorBgOut)) << "blinking from 0.4";
  EXPECT_FALSE(First().guest->cusSmile);

  // The checks that follow advance no time, so mood, fill and colour must be reset by the call
  // itself.
  play.level()->UsingRocket();
  const double restarted = play.now();
  EXPECT_EQ(First().mood, BubbleStatus::Happy);
  EXPECT_EQ(First().fill, 0);
  EXPECT_EQ(Background(), Colour(colours.colorBgHappy));
  EXPECT_FALSE(First().guest->cusSmile);
  ASSERT_TRUE(play.AdvanceUntil([] { return GamePlay::GamePlayManager::dataCount->no_expire == 1; }, 15));
  // The full 11 seconds run again, not the 2.9 or so that were left of Angry.
  EXPECT_NEAR(play.now() - restarted, 4 + 2 + 5, 0.05);
}

}  // namespace
