// A guest's whole visit on hotel 1's floor, played through the level driver.

#include <gtest/gtest.h>

#include <string>

#include "level/characters/customer_controller.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_move.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace {

using GamePlay::BubbleStatus;
using GamePlay::CharacterStatus;
using GamePlay::ItemStatus;
using testing_support::GuestView;
using testing_support::LevelDriver;

// Hotel 1's floor: position ids of the places the tests look at.
constexpr int kCheckInFirst = 5, kRoom1 = 8, kCheckOutFirst = 12;

// Plays level 2 with guests of a chosen template. The helpers read the floor afresh on each call,
// so they can be polled while time advances.
class GuestVisitTest : public testing_support::EngineTest {
 protected:
  // Level 2 of hotel 1 with `guests` guests of this template and a key goal.
  void Play(const GamePlay::OrderTemplate& order, int guests = 1) {
    GamePlay::LevelData record = testing_support::LevelRecord(guests, 300, order);
    // One check-in to a room earns one key, so a single guest given a room is enough to meet the
    // goal.
    record.keys = 1;
    play.UseLevel(2, record);
    ASSERT_TRUE(play.Enter(2));
  }
  // Gives an empty view while nobody is on the floor, which lets a wait begin before the first
  // guest arrives. The view is a copy: take it again after time has advanced to see the new step,
  // place or mood.
  GuestView First() const { return play.Guests().empty() ? GuestView{} : play.Guests().front(); }
  // Runs until the first guest shows its order at step `code`.
  bool UntilOrdering(const std::string& code, double seconds = 40) {
    // The step alone is not enough: the bubble must show as well before the order counts as
    // waiting to be served.
    return play.AdvanceUntil([&] { return First().step == code && First().bubbleShowing; }, seconds);
  }
  // Rooms are numbered from 1 along consecutive position ids, so id 8 gives room_1 and id 9 gives
  // room_2. An id outside that run would build a wrong name.
  GamePlay::InteractToMove* Room(int positionId) const {
    return GamePlay::InteractItemManager::Instance()->GetItemWithPosIdAndNameCode(
        "room_" + std::to_string(positionId - kRoom1 + 1), positionId);
  }

  LevelDriver play{driver()};
};

TEST_F(GuestVisitTest, OneGuestArrivesQueuesChecksInSleepsPaysAndLeavesAndTheLevelIsWon) {
  Play({{1}, {1}, {}, {1}});
  ASSERT_TRUE(UntilOrdering("checkin"));
  GuestView guest = First();
  EXPECT_EQ(guest.queue, "checkin");
  EXPECT_EQ(guest.place, 0);
  // Vertices count from 0 and position ids from 1, so position 5 is vertex 4.
  EXPECT_EQ(guest.vertex + 1, kCheckInFirst) << "the first in line stands on the last slot";
  EXPECT_EQ(guest.status, CharacterStatus::CheckIn);
  EXPECT_EQ(guest.mood, BubbleStatus::Happy);

  ASSERT_TRUE(play.TapObject("checkin_desk"));
  EXPECT_TRUE(play.AdvanceUntil([&] { return Room(kRoom1)->CurrentState() == "enable"; }, 2))
      << "the receptionist at the desk shows which rooms are free";
  // No time is advanced between this tap and the checks below: the room's status, the key and the
  // gold all change with the tap, before the guest has walked to the room.
  ASSERT_TRUE(play.TapObject("room_1"));
  EXPECT_EQ(Room(kRoom1)->status, ItemStatus::CheckIn);
  EXPECT_EQ(Room(kRoom1)->CurrentState(), "checkedin");
  EXPECT_EQ(Room(kRoom1 + 1)->CurrentState(), "idle") << "the other rooms' marks went";
  EXPECT_EQ(play.Counters().keys, 1);
  EXPECT_EQ(play.Counters().gold, 12) << "room_1's check-in price while happy";

  ASSERT_TRUE(play.AdvanceUntil([&] { return First().inRoom; }, 10));
  EXPECT_EQ(First().room, "room_1");
  // The guest is hidden by a scale of 0 while its object stays active, so an inactive object
  // cannot be used as the sign of a guest in its room.
  EXPECT_EQ(First().guest->transform()->localScale().x, 0) << "inside, out of sight";
  EXPECT_TRUE(play.Guest("customer0").guest->gameObject()->activeSelf());

  ASSERT_TRUE(UntilOrdering("checkout"));
  guest = First();
  EXPECT_EQ(guest.vertex + 1, kCheckOutFirst);
  EXPECT_EQ(guest.status, CharacterStatus::CheckOut);
  EXPECT_EQ(Room(kRoom1)->status, ItemStatus::Dirty) << "a room left for the check-out is dirty";
  EXPECT_EQ(Room(kRoom1)->CurrentState(), "dirty");

  ASSERT_TRUE(play.TapObject("checkout_desk"));
  // Unlike the check-in, this payment is not immediate, so the test waits for the gold to rise
  // above the 12 already earned and then expects 27.
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.Counters().gold > 12; }, 5)) << "the receptionist walks there";
  EXPECT_EQ(play.Counters().gold, 12 + 15) << "the check-out price while happy";
  EXPECT_FALSE(play.HasResult()) << "the guest is still walking out";
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.HasResult(); }, 15));
  EXPECT_TRUE(play.Guests().empty()) << "back in the pool";
  EXPECT_EQ(play.Result(), GamePlay::GamePreviousState::Win);
  const GamePlay::LevelData& counted = play.Counters();
  EXPECT_EQ(counted.num_cus, 1);
  EXPECT_EQ(counted.keys, 1);
  // The template asked for no particular room, so the key earned is not a match key.
  EXPECT_EQ(counted.match_keys, 0);
  EXPECT_EQ(counted.likes, 0) << "likes are not unlocked for a new player";
  EXPECT_EQ(counted.smiles, 0);
  EXPECT_EQ(counted.no_banished, 0);
  EXPECT_EQ(counted.no_expire, 0);
}

TEST_F(GuestVisitTest, TheRoomAGuestAskedForPaysItsBonusAndAMatchKey) {
  struct Case {
    const char* name;
    GamePlay::OrderTemplate order;
    const char* room;
    int gold, matchKeys;
  };
  // The same wish is tried on two rooms: room_2 grants it and pays 12 + 10 = 22 with a match key,
  // while room_1 pays the plain 12 and no match key.
  const Case cases[] = {
      {"any room", {{1}, {1}, {}, {1}}, "room_1", 12, 0},
      {"the wished room", {{0, 0, 1, 0}, {1}, {}, {1}}, "room_2", 12 + 10, 1},
      {"another room", {{0, 0, 1, 0}, {1}, {}, {1}}, "room_1", 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The fixture's own driver was built before the restart, so each case plays through a new one.
    LevelDriver again(driver());
    GamePlay::LevelData record = testing_support::LevelRecord(1, 300, c.order);
    record.match_keys = 1;
    again.UseLevel(2, record);
    ASSERT_TRUE(again.Enter(2));
    ASSERT_TRUE(again.AdvanceUntil([&] { return !again.Guests().empty() && again.Guests()[0].bubbleShowing; }, 15));
    // The room is tapped without a tap on the desk first; the desk only makes the free rooms show
    // their marks.
    ASSERT_TRUE(again.TapObject(c.room));
    EXPECT_EQ(again.Counters().gold, c.gold);
    EXPECT_EQ(again.Counters().match_keys, c.matchKeys);
    // The ordinary key is earned in every case, whether or not the wish was met.
    EXPECT_EQ(again.Counters().keys, 1);
  }
}

TEST_F(GuestVisitTest, AGuestWithNoStepLeftLeavesByTheExitOfTheStepItFinished) {
  Play({{1}, {1}, {}, {}});  // no check-out
  ASSERT_TRUE(UntilOrdering("checkin"));
  ASSERT_TRUE(play.TapObject("room_1"));
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.HasResult(); }, 30));
  EXPECT_EQ(play.Result(), GamePlay::GamePreviousState::Win);
  // This message would mean that no exit was found for the guest, so its absence shows that the
  // finished step supplied one.
  EXPECT_EQ(log().Count("Err: Go Out id == -1"), 0);
  // Only a guest that goes on to the check-out makes its room dirty, as the first test shows; here
  // the status set by the tap remains.
  EXPECT_EQ(Room(kRoom1)->status, ItemStatus::CheckIn) << "it left from the room without a check-out";
}

}  // namespace
