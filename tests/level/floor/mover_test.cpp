// A vehicle that takes the first guest of a queue away, on hotel 1's floor
// given a vehicle and a step that calls one.

#include <gtest/gtest.h>

#include "level/characters/customer_controller.h"
#include "level/characters/mover_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/game_play_config.h"
#include "level/game_play_manager.h"
#include "platform/engine/object.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace {

using testing_support::LevelDriver;

class MoverTest : public testing_support::EngineTest {
 protected:
  LevelDriver play{driver()};
};

TEST_F(MoverTest, TheFirstInLineIsCarriedOffAndReturnedToThePoolAtTheEndOfTheTrip) {
  GamePlay::LevelData record = testing_support::LevelRecord(1, 120, {{}, {}, {}, {1}});
  record.gold = 1;
  play.UseLevel(2, record);
  ASSERT_TRUE(play.Prepare(2));
  // The check-out queue calls a vehicle instead of showing an order.
  for (GamePlay::FoodInfor& step : GamePlay::GamePlayConfig::Instance()->listFoodInfor)
    if (step.nameCode == "checkout") {
      step.overrideCusWhenMoveDone = true;
      step.cusOverrideData = GamePlay::CusOverrideData{true, GamePlay::CharacterStatus::CheckOut, "Wait", true};
    }
  engine::Object* floor = testing_support::FindFloorObject("Characters");
  auto* movers = floor->CreateChild("Movers")->AddComponent<GamePlay::MoverController>();
  engine::Object* taxi = movers->gameObject()->CreateChild("Taxi");
  auto* vehicle = taxi->AddComponent<GamePlay::MoverItem>();
  vehicle->speed = 500;
  vehicle->root = engine::Ref<engine::Object>(taxi->CreateChild("Seat"));
  taxi->SetActive(false);
  movers->listMover.emplace_back(vehicle);
  movers->startPos = {1000, 800, 0};
  movers->midlePos = {1000 - 500, 800, 0};       // one second in
  movers->endPos = {1000 - 500, 800 - 1000, 0};  // two seconds out
  ASSERT_TRUE(play.Begin());

  ASSERT_TRUE(play.AdvanceUntil([&] { return vehicle->isRunning; }, 15));
  testing_support::GuestView guest = play.Guests().at(0);
  EXPECT_EQ(guest.place, 0);
  EXPECT_FALSE(guest.bubbleShowing) << "the override shows no order";
  play.Advance(2.1);  // the way in and the stop
  EXPECT_EQ(guest.guest->gameObject()->parent(), vehicle->root.get()) << "taken on board";
  EXPECT_EQ(guest.guest->currentDic, "") << "it left its queue";
  EXPECT_FALSE(play.HasResult());
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.HasResult(); }, 3)) << "the trip's end returns it to the pool";
  EXPECT_FALSE(vehicle->isRunning);
  EXPECT_FALSE(taxi->activeSelf());
  EXPECT_EQ(guest.guest->gameObject()->parent(), GamePlay::CustomerManager::Instance()->gameObject());
  EXPECT_FALSE(guest.guest->gameObject()->activeSelf());
}

}  // namespace
