// The staff at work on hotel 1's floor: the receptionist at the desks, the
// main character at the machines, the shelf and the rooms, played through
// the level driver with taps on the floor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/characters/customer_controller.h"
#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/positon_check_manager.h"
#include "level/game_play_manager.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_move.h"
#include "platform/engine/object.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace staff_work_test {

using GamePlay::CharacterStatus;
using GamePlay::ItemStatus;
using GamePlay::PlayerController;
using GamePlay::ReceptionistController;
using testing_support::GuestView;
using testing_support::LevelDriver;

// The tests play hotel 1 by tapping floor objects and watching the staff's queues, hands, bubbles
// and status. A tap queues a position for a staff member, who walks there and works the item,
// while numbered markers on the floor mirror the queue. Play starts a level with a chosen order
// template, and CheckInToRoom1 brings the first guest into a room through the receptionist. The
// main character and the receptionist are reached through their static instances. Waits run on
// game time and return false when their limit passes, so they are asserted.
constexpr int kRoom1 = 8, kCoffee = 15, kBroom = 17;

class StaffWorkTest : public testing_support::EngineTest {
 protected:
  // Level `number` of hotel 1 with `guests` guests of this template and a key goal.
  void Play(const GamePlay::OrderTemplate& order, int guests = 1, int number = 9) {
    GamePlay::LevelData record = testing_support::LevelRecord(guests, 600, order);
    // The goal is one key per guest, and a check-in brings one key, as the whole visit shows.
    record.keys = guests;
    play.UseLevel(number, record);
    ASSERT_TRUE(play.Enter(number));
  }
  // The default view stands in while there is no guest, so waits may poll from the start of the
  // level.
  GuestView First() const { return play.Guests().empty() ? GuestView{} : play.Guests().front(); }
  bool UntilOrdering(const std::string& code, double seconds = 60) {
    // The step alone is not enough: the guest can be served once the bubble for it shows.
    return play.AdvanceUntil([&] { return First().step == code && First().bubbleShowing; }, seconds);
  }
  bool UntilFree(double seconds = 20) {
    return play.AdvanceUntil(
        [] {
          PlayerController* p = PlayerController::Instance();
          // Free says nothing about places still queued, so the queue must be empty as well.
          return p->status == CharacterStatus::Free && p->listCachePositionMove.empty();
        },
        seconds);
  }
  GamePlay::InteractToMove* Room(int positionId) const {
    // Rooms have consecutive position ids starting at 8, so position 10 gives 10 - 8 + 1 = 3 and
    // the name room_3.
    return GamePlay::InteractItemManager::Instance()->GetItemWithPosIdAndNameCode(
        "room_" + std::to_string(positionId - kRoom1 + 1), positionId);
  }
  static PlayerController* Player() { return PlayerController::Instance(); }
  // The check-in of the first guest into room_1 by the receptionist.
  void CheckInToRoom1() {
    ASSERT_TRUE(UntilOrdering("checkin"));
    ASSERT_TRUE(play.TapObject("checkin_desk"));
    // The room is tapped after it turns to "enable", which happens once the receptionist has
    // reached the desk; an earlier tap would not be a choice of room for the guest.
    ASSERT_TRUE(play.AdvanceUntil([&] { return Room(kRoom1)->CurrentState() == "enable"; }, 5))
        << "the receptionist at the desk shows which rooms are free";
    ASSERT_TRUE(play.TapObject("room_1"));
  }

  LevelDriver play{driver()};
};

TEST_F(StaffWorkTest, AWholeVisitIsPlayedByTapsCoffeeServedRoomCleanedAndTheLevelWon) {
  Play({{1}, {1}, {1}, {1}});  // check in, sleep, a coffee, check out
  CheckInToRoom1();
  EXPECT_EQ(play.Counters().keys, 1);
  // Gold is noted after the check-in payment, so the later rise is the coffee's alone.
  const int afterCheckIn = play.Counters().gold;

  ASSERT_TRUE(UntilOrdering("coffee"));
  EXPECT_EQ(Room(kRoom1)->status, ItemStatus::Order);
  // One tap both makes the coffee and puts it in hand; no second tap is needed to pick it up.
  ASSERT_TRUE(play.TapObject("coffee_machine"));
  ASSERT_TRUE(play.AdvanceUntil([&] { return Player()->CheckHasItem("coffee"); }, 20)) << "made and taken";
  EXPECT_EQ(Player()->status, CharacterStatus::Free);
  ASSERT_TRUE(play.TapObject("room_1"));
  ASSERT_TRUE(play.AdvanceUntil([&] { return !Player()->CheckHasItem("coffee"); }, 20)) << "served";
  EXPECT_GT(play.Counters().gold, afterCheckIn) << "the coffee is paid";

  ASSERT_TRUE(UntilOrdering("checkout"));
  EXPECT_EQ(Room(kRoom1)->status, ItemStatus::Dirty);
  // The room is cleaned while the guest waits at the check-out.
  ASSERT_TRUE(play.TapObject("broom_shelf"));
  // The room is tapped before the broom is in hand. This works because the queue is worked in
  // order: the shelf comes first, then the room.
  ASSERT_TRUE(play.TapObject("room_1"));
  ASSERT_TRUE(play.AdvanceUntil([&] { return Player()->CheckHasItem("broom"); }, 10));
  ASSERT_TRUE(play.AdvanceUntil([&] { return Room(kRoom1)->status == ItemStatus::Free; }, 20)) << "cleaned";
  // Noted after the cleaning, so the rise that follows is the check-out payment.
  const int beforeCheckOut = play.Counters().gold;
  ASSERT_TRUE(play.TapObject("checkout_desk"));
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.Counters().gold > beforeCheckOut; }, 10))
      << "the receptionist walks to the check-out desk and takes the payment";
  EXPECT_EQ(Room(kRoom1)->CurrentState(), "idle");
  EXPECT_FALSE(Player()->CheckHasItem("broom")) << "the broom is used up";
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.HasResult(); }, 20));
  EXPECT_EQ(play.Result(), GamePlay::GamePreviousState::Win);
}

// The queue holds four places, the same place may fill several of them, and a marker shows each
// entry's index in the queue.
TEST_F(StaffWorkTest, TheQueueTakesFourTapsAndItsMarkersFollowIt) {
  Play({{1}, {1}, {}, {1}});
  GamePlay::PositonCheckManager* markers = GamePlay::PositonCheckManager::Instance();
  GamePlay::PositionChecker* coffee = nullptr;
  for (const auto& set : markers->listChecker)
    if (set->positionId == kCoffee) coffee = set.get();
  // The pointer is used from here on, so the test stops if the floor has no markers for the coffee
  // machine.
  ASSERT_NE(coffee, nullptr);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(play.TapObject("coffee_machine"));
  EXPECT_EQ(Player()->GetNumPositon(), 4) << "the fifth tap is ignored";
  EXPECT_EQ(coffee->Shown(), (std::vector<int>{0, 1, 2, 3}));
  // An entry leaves the queue when its walk ends, not when its work does. The count drops from 4
  // to 3 while the machine is still running, which makes room for one more tap.
  ASSERT_TRUE(play.AdvanceUntil([&] { return Player()->GetNumPositon() == 3; }, 10)) << "the head's walk ended";
  EXPECT_EQ(coffee->Shown(), (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(play.TapObject("coffee_machine"));
  EXPECT_EQ(Player()->GetNumPositon(), 4) << "accepted while the head's work still runs";

  ASSERT_TRUE(play.TapObject("broom_shelf"));  // ignored: full
  // Removing the id takes out all coffee entries at once. The empty queue afterwards also proves
  // that the tap on the broom shelf was not queued.
  Player()->RemoveCachePositionWithId(kCoffee);
  EXPECT_TRUE(Player()->listCachePositionMove.empty());
  EXPECT_TRUE(coffee->Shown().empty());
  EXPECT_TRUE(markers->listCheckerInfor.empty());
}

TEST_F(StaffWorkTest, CancellingAPlaceRenumbersTheMarkersOfTheOthers) {
  Play({{1}, {1}, {}, {1}});
  GamePlay::PositonCheckManager* markers = GamePlay::PositonCheckManager::Instance();
  // While the status is Working the head of the queue is not started, so the entries stay as they
  // are cached.
  Player()->SetStatus(CharacterStatus::Working);  // hold the queue still
  for (int posId : {kCoffee, kBroom, kCoffee, kBroom}) Player()->CachePositon(posId);
  // The queue coffee, broom, coffee, broom loses entries 0 and 2, and the brooms move from indexes
  // 1 and 3 to 0 and 1.
  Player()->RemoveCachePositionWithId(kCoffee);
  std::vector<std::pair<int, int>> records;
  for (const GamePlay::CheckerInfor& r : markers->listCheckerInfor) records.emplace_back(r.posId, r.indexShow);
  EXPECT_EQ(records, (std::vector<std::pair<int, int>>{{kBroom, 0}, {kBroom, 1}}));
  for (const auto& set : markers->listChecker) {
    if (set->positionId == kBroom) {
      EXPECT_EQ(set->Shown(), (std::vector<int>{0, 1}));
    }
  }
  // This drops just the head; the broom left over moves from index 1 to 0.
  Player()->RemoveCachePosition();
  EXPECT_EQ(markers->listCheckerInfor.front().indexShow, 0);
}

TEST_F(StaffWorkTest, FullHandsRefuseAMachineAndAShelfWithTheHandBubble) {
  Play({{1}, {1}, {}, {1}});
  // Two taps fetch two brooms, one for each hand, which leaves no room for what the next places
  // give.
  ASSERT_TRUE(play.TapObject("broom_shelf"));
  ASSERT_TRUE(play.TapObject("broom_shelf"));
  ASSERT_TRUE(UntilFree());
  EXPECT_EQ(Player()->HeldItems(), (std::vector<std::string>{"broom", "broom"}));
  for (const char* place : {"coffee_machine", "broom_shelf"}) {
    SCOPED_TRACE(place);
    ASSERT_TRUE(play.TapObject(place));
    ASSERT_TRUE(play.AdvanceUntil([&] { return Player()->bubble->IsShowing(); }, 10));
    EXPECT_EQ(Player()->bubble->Picture(), "icon-hand-full");
    EXPECT_EQ(Player()->status, CharacterStatus::Working) << "during the refusal";
    // The refusal must end within 3 s, and the main character is then idle for the next place in
    // the loop.
    ASSERT_TRUE(UntilFree(3));
    EXPECT_FALSE(Player()->bubble->IsShowing());
    EXPECT_EQ(Player()->HeldItems(), (std::vector<std::string>{"broom", "broom"})) << "the machine never started";
  }
  // A hand button throws its item away; the level counts the trash.
  Player()->RemoveHand(1);
  EXPECT_EQ(Player()->HeldItems(), (std::vector<std::string>{"broom", ""}));
  EXPECT_EQ(play.Counters().no_trash, 1);
  GamePlay::FoodInfor coffee;
  coffee.nameCode = "coffee";
  // The new item takes the hand that held the broom, and the other hand stays empty.
  Player()->ChangeItemInHand("broom", coffee);
  EXPECT_EQ(Player()->HeldItems(), (std::vector<std::string>{"coffee", ""}));
  Player()->RemoveHandItem("coffee");
  EXPECT_EQ(Player()->HeldItems(), (std::vector<std::string>{"", ""}));
}

TEST_F(StaffWorkTest, WithNoFreeRoomTheReceptionistSaysSoForOneAndAHalfSecondsEvenWhilePaused) {
  Play({{1}, {1}, {}, {1}});
  ASSERT_TRUE(UntilOrdering("checkin"));
  // Hotel 1's three rooms, at positions 8 to 10, are made dirty, so none is left for the waiting
  // guest.
  for (int id = kRoom1; id < kRoom1 + 3; ++id) Room(id)->ChangeStatus(ItemStatus::Dirty);
  ASSERT_TRUE(play.TapObject("checkin_desk"));
  // The receptionist's queue refuses a place it already holds, unlike the main character's, which
  // takes the same place again.
  ASSERT_TRUE(play.TapObject("checkin_desk"));
  ReceptionistController* receptionist = ReceptionistController::Instance();
  EXPECT_EQ(receptionist->GetNumPositon(), 1) << "the desk is queued once";
  ASSERT_TRUE(play.AdvanceUntil([&] { return receptionist->bubble->IsShowing(); }, 3));
  EXPECT_EQ(receptionist->bubble->Picture(), "room-full");
  EXPECT_EQ(receptionist->status, CharacterStatus::Free) << "freed before the message";
  // The message does not stop with the level: it is still up 1.4 s after it appeared and gone at
  // 1.6 s, on either side of its 1.5 s.
  play.level()->PauseGame(false);
  play.Advance(1.4);
  EXPECT_TRUE(receptionist->bubble->IsShowing());
  play.Advance(0.2);
  EXPECT_FALSE(receptionist->bubble->IsShowing());
}

TEST_F(StaffWorkTest, ServingARoomWhoseOrderIsGoneRefusesAndAResetStopsEveryStaffWait) {
  Play({{1}, {1}, {}, {1}});
  CheckInToRoom1();
  ASSERT_TRUE(play.AdvanceUntil([&] { return First().inRoom; }, 10));
  // The status is set by hand so that the tap sends the main character to serve the room, although
  // the guest ordered nothing.
  Room(kRoom1)->ChangeStatus(ItemStatus::Order);
  ASSERT_TRUE(play.TapObject("room_1"));
  // What counts is the room's status on arrival, not at the tap, so the work is refused at the
  // door and the main character is freed.
  Room(kRoom1)->ChangeStatus(ItemStatus::CheckIn);  // the order went while the main character walked
  ASSERT_TRUE(play.AdvanceUntil([&] { return Player()->bubble->IsShowing(); }, 10));
  EXPECT_EQ(Player()->bubble->Picture(), "icon-hand-full");
  ASSERT_TRUE(UntilFree(3));

  // A walk, a queue and a refusal left running at the level's end are gone.
  ASSERT_TRUE(play.TapObject("coffee_machine"));
  ASSERT_TRUE(play.TapObject("broom_shelf"));
  ASSERT_TRUE(play.TapObject("checkout_desk"));
  // This short time lets the walks start but not finish, so the reset meets staff still on their
  // way.
  play.Advance(0.05);
  play.level()->RefreshLevel();
  // Both staff members share a base type, so one loop checks that the reset emptied the queue,
  // stopped the running sequence and freed each of them.
  for (GamePlay::StaffCharacter* staff :
       std::vector<GamePlay::StaffCharacter*>{Player(), ReceptionistController::Instance()}) {
    EXPECT_TRUE(staff->listCachePositionMove.empty());
    EXPECT_FALSE(staff->mySequence.IsActive());
    EXPECT_EQ(staff->status, CharacterStatus::Free);
  }
  EXPECT_TRUE(GamePlay::PositonCheckManager::Instance()->listCheckerInfor.empty());
  // The receptionist's markers are kept in a list of their own, which the reset has to clear as
  // well.
  EXPECT_TRUE(GamePlay::PositonCheckManager::Instance()->listCheckerInforReception.empty());
}

}  // namespace staff_work_test
