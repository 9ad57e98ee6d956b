// Guests in the queues of hotel 1's floor: places and slots, walking up,
// bubble sizes, and the creation refused while a first queue is full.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/characters/customer_controller.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace {

using testing_support::GuestView;
using testing_support::LevelDriver;

// Hotel 1's check-out queue: entry then first place (vertex indices).
constexpr int kQueueCheckOutEntry = 10, kQueueCheckOutFirst = 11;

class GuestQueueTest : public testing_support::EngineTest {
 protected:
  // Level 2: `guests` guests of this template arriving every `interval` s.
  void Play(const GamePlay::OrderTemplate& order, int guests, int interval) {
    TimeConfig timing = GamePlay::GamePlayDataManager::generalData->configType["easy"];
    timing.timeInitCusMin = timing.timeInitCusMax = interval;
    LevelDriver::UseTiming("queue", timing);
    GamePlay::LevelData record = testing_support::LevelRecord(guests, 300, order, "queue");
    record.gold = 1;
    play.UseLevel(2, record);
    ASSERT_TRUE(play.Enter(2));
  }
  static bool Standing(const std::vector<GuestView>& guests) {
    for (const GuestView& g : guests)
      if (g.walking || !g.bubbleShowing) return false;
    return !guests.empty();
  }
  static float BubbleScale(const GuestView& g) { return g.guest->bubble->transform()->localScale().x; }

  LevelDriver play{driver()};
};

TEST_F(GuestQueueTest, MembersBeyondTheSlotsWaitOnTheEntryAndWalkUpAsTheFirstLeaves) {
  Play({{}, {}, {}, {1}}, 3, 1);  // straight to the two-place check-out queue
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.Guests().size() == 3 && Standing(play.Guests()); }, 15));
  std::vector<GuestView> line = play.Guests();
  const int places[] = {0, 1, 2}, vertices[] = {kQueueCheckOutFirst, kQueueCheckOutEntry, kQueueCheckOutEntry};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(line[i].name);
    EXPECT_EQ(line[i].place, places[i]);
    EXPECT_EQ(line[i].vertex, vertices[i]);
  }
  EXPECT_FLOAT_EQ(BubbleScale(line[0]), 1);
  EXPECT_FLOAT_EQ(BubbleScale(line[1]), 0.5f) << "someone ahead shows an order";
  EXPECT_FALSE(line[1].guest->bubble->imgFood->gameObject()->activeSelf()) << "a small bubble has no picture";

  ASSERT_TRUE(play.TapObject("checkout_desk"));
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.Guests().size() == 2 && Standing(play.Guests()); }, 10));
  line = play.Guests();
  EXPECT_EQ(line[0].name, "customer1");
  EXPECT_EQ(line[0].place, 0);
  EXPECT_EQ(line[0].vertex, kQueueCheckOutFirst) << "walked up to the first place";
  EXPECT_EQ(line[1].place, 1);
  EXPECT_EQ(line[1].vertex, kQueueCheckOutEntry);
  EXPECT_FLOAT_EQ(BubbleScale(line[0]), 1) << "first behind the bubble that hid: full size";
  EXPECT_TRUE(line[0].guest->bubble->imgFood->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(BubbleScale(line[1]), 0.5f);
}

TEST_F(GuestQueueTest, ATickWhoseFirstQueueIsFullMakesNoGuestAndSpendsItsTemplate) {
  Play({{1}, {1}, {}, {1}}, 5, 4);  // each guest stands in the check-in queue before the next tick
  const GamePlay::GamePlayManager* level = play.level();
  ASSERT_TRUE(play.AdvanceUntil([&] { return GamePlay::GamePlayManager::dataCount->num_cus == 3; }, 10));
  play.Advance(3.5);  // the third stands in the last place
  EXPECT_EQ(level->currentLevelData.orders.size(), 2u);
  play.Advance(1);  // the fourth tick
  EXPECT_EQ(GamePlay::GamePlayManager::dataCount->num_cus, 3);
  EXPECT_EQ(log().Count("khach hang cho nay dang max k tao them dk cus nua"), 1);
  EXPECT_EQ(level->currentLevelData.orders.size(), 1u) << "the drawn template is spent";
  EXPECT_EQ(play.Guests().size(), 3u);
}

}  // namespace
