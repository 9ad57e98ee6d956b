// The floors that come with a hotel's download: installed from the content
// server's archive as the game unpacks it, then the hotel's first level is
// played through taps alone, as a player does.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_move.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/hotel_download.h"
#include "support/level_driver.h"
#include "support/temp_dir.h"

namespace downloaded_floor_test {

using GamePlay::CharacterStatus;
using GamePlay::ItemStatus;
using testing_support::GuestView;
using testing_support::LevelDriver;

// What a player taps on one hotel's floor.
struct FloorTaps {
  int hotel = 0;
  std::string checkIn, checkOut;
  std::map<std::string, int> foods;  // a room order -> the position id it is fetched from
  std::map<std::string, int> rooms;  // room name -> position id
  int broom = 0;                     // where a broom is taken
  std::string leave;                 // the line a vehicle takes the leaving guests from
};

class DownloadedFloorTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir data;
  DownloadedFloorTest() { engine::Paths::SetPersistentDataPath(data.path()); }

  // Unpacks the hotel's archive where a finished download leaves it.
  void Install(int hotel) { ASSERT_EQ(testing_support::InstallHotelDownload(hotel, data.path()), ""); }
};

GamePlay::InteractToMove* RoomAt(int positionId) {
  for (GamePlay::InteractItemBase* item : GamePlay::InteractItemManager::Instance()->ItemsAt(positionId))
    if (auto* room = dynamic_cast<GamePlay::InteractToMove*>(item)) return room;
  return nullptr;
}

bool StaffFree() {
  return GamePlay::PlayerController::Instance()->status == CharacterStatus::Free &&
         GamePlay::ReceptionistController::Instance()->status == CharacterStatus::Free;
}

// One move of a player who serves the first guest that waits, or false when
// nobody waits for anything a tap can give.
bool PlayOneMove(LevelDriver& play, const FloorTaps& taps) {
  GamePlay::PlayerController* staff = GamePlay::PlayerController::Instance();
  for (const GuestView& g : play.Guests()) {
    if (!g.bubbleShowing || g.place > 0) continue;
    if (g.status == CharacterStatus::CheckIn) {
      int free = 0, dirty = 0;
      for (const auto& [name, pos] : taps.rooms) {
        if (RoomAt(pos)->status == ItemStatus::Free && !free) free = pos;
        if (RoomAt(pos)->status == ItemStatus::Dirty && !dirty) dirty = pos;
      }
      if (free) {
        EXPECT_TRUE(play.TapObject(taps.checkIn));
        play.AdvanceUntil(StaffFree, 5);
        return play.TapPosition(free);
      }
      if (dirty && taps.broom && play.TapPosition(taps.broom)) {
        play.AdvanceUntil([&] { return staff->CheckHasItem("broom"); }, 10);
        play.TapPosition(dirty);
        return play.AdvanceUntil([&] { return RoomAt(dirty)->status == ItemStatus::Free; }, 20);
      }
    } else if (g.status == CharacterStatus::CheckOut && g.step == "checkout") {
      return play.TapObject(taps.checkOut) && play.AdvanceUntil(StaffFree, 10);
    } else if (g.inRoom && taps.foods.count(g.step)) {
      if (!play.TapPosition(taps.foods.at(g.step))) continue;
      if (!play.AdvanceUntil([&] { return staff->CheckHasItem(g.step); }, 20)) continue;
      return play.TapPosition(taps.rooms.at(g.room)) && play.AdvanceUntil(StaffFree, 10);
    }
  }
  return false;
}

const FloorTaps kHotels[] = {
    {2,
     "checkin_counter",
     "checkout_counter",
     {{"tea", 15}},
     {{"room_1", 8}, {"room_2", 9}, {"room_3", 10}},
     17,
     "water_taxi"},
    {3,
     "checkin_desk",
     "checkout_desk",
     {{"hot_chocolate", 15}},
     {{"room_1", 8}, {"room_2", 9}, {"room_3", 10}, {"room_4", 21}},
     17,
     "cable_car"},
};

class DownloadedHotel : public DownloadedFloorTest, public testing::WithParamInterface<FloorTaps> {};

TEST_P(DownloadedHotel, ItsFirstLevelIsWonThroughTaps) {
  const FloorTaps& taps = GetParam();
  Install(taps.hotel);
  LevelDriver play(driver(), taps.hotel);
  ASSERT_TRUE(play.Enter(1));
  ASSERT_NE(testing_support::FindFloorObject(taps.checkIn), nullptr) << "the hotel's own floor";
  const double end = play.now() + 600;
  while (play.now() < end && !play.HasResult()) PlayOneMove(play, taps) ? play.Advance(0.1) : play.Advance(0.25);
  ASSERT_TRUE(play.HasResult());
  EXPECT_EQ(play.Result(), GamePlay::GamePreviousState::Win);
  EXPECT_GT(play.Counters().gold, 0);
  for (const GuestView& g : play.Guests()) EXPECT_NE(g.queue, taps.leave) << g.name << " was never carried away";
}

INSTANTIATE_TEST_SUITE_P(Hotels, DownloadedHotel, testing::ValuesIn(kHotels),
                         [](const testing::TestParamInfo<FloorTaps>& info) {
                           return "Hotel" + std::to_string(info.param.hotel);
                         });

// Hotel 3's soup pot turns the bowl in hand into soup over its work time;
// without a bowl it refuses and frees the main character.
TEST_F(DownloadedFloorTest, HotelThreesSoupPotTurnsABowlIntoSoup) {
  constexpr int kSoupPot = 16, kBowlRack = 22;
  Install(3);
  LevelDriver play(driver(), 3);
  ASSERT_TRUE(play.Enter(3));  // the soup pot shows from level 3
  GamePlay::PlayerController* staff = GamePlay::PlayerController::Instance();
  ASSERT_TRUE(play.TapPosition(kSoupPot));
  ASSERT_TRUE(play.AdvanceUntil([&] { return staff->bubble->IsShowing(); }, 10)) << "no bowl in hand";
  ASSERT_TRUE(play.AdvanceUntil([&] { return staff->status == CharacterStatus::Free; }, 5));
  EXPECT_EQ(staff->HeldItems(), (std::vector<std::string>{"", ""}));

  ASSERT_TRUE(play.TapPosition(kBowlRack));
  ASSERT_TRUE(play.AdvanceUntil([&] { return staff->CheckHasItem("bowl"); }, 10));
  ASSERT_TRUE(play.TapPosition(kSoupPot));
  ASSERT_TRUE(play.AdvanceUntil([&] { return staff->status == CharacterStatus::Working; }, 2));
  ASSERT_TRUE(play.AdvanceUntil([&] { return staff->CheckHasItem("soup"); }, 15));
  EXPECT_FALSE(staff->CheckHasItem("bowl")) << "the bowl became the soup";
}

}  // namespace downloaded_floor_test
