// The item kinds of trays, displays and counter serving, placed on hotel 1's
// floor in the stead of its own items at the same places.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/data_manager.h"
#include "level/characters/customer_controller.h"
#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_fill_up.h"
#include "level/items/interact_to_pick_up.h"
#include "level/items/reception_work.h"
#include "level/visuals/show_food_timer.h"
#include "platform/engine/object.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace reception_kinds_test {

using GamePlay::CharacterStatus;
using GamePlay::PlayerController;
using GamePlay::ReceptionistController;

// Each test builds an item by hand on hotel 1's running level and lets the staff use it. Place
// creates an inactive object under the floor, the test adds and fills its components, and
// activating it comes after that. Register then puts the new item in the dispatch list at a
// position the floor already has, so a staff member sent there works the new item. Touches go
// through OnTouchButton, and time is advanced by the driver to just before and just after an
// expected moment.
constexpr int kCheckOutDesk = 14, kCoffee = 15;

class ReceptionKindsTest : public testing_support::EngineTest {
 protected:
  ReceptionKindsTest() {
    // The guest's order has counts for check-in, room and check-out and none for room service.
    GamePlay::LevelData record = testing_support::LevelRecord(1, 600, {{1}, {1}, {}, {1}});
    record.keys = 1;
    play.UseLevel(9, record);
    EXPECT_TRUE(play.Enter(9));
  }
  // An object of the floor dispatched under `posId` in place of the floor's own item there.
  engine::Object* Place(const std::string& name, int posId) {
    engine::Object* o = play.floor()->CreateChild(name);
    // The object stays inactive while the test adds and sets up its components; each test
    // activates it once they are complete.
    o->SetActive(false);
    o->AddComponent<GamePlay::ResourceFile>()->positionId = posId;
    return o;
  }
  // The two lists run in parallel, so the index of a matching position id is also the index of its
  // item. A position id that the floor lacks changes nothing, and the item would then never be
  // reached by dispatch.
  void Register(GamePlay::InteractItemBase* item, int posId) {
    GamePlay::InteractItemManager* items = GamePlay::InteractItemManager::Instance();
    for (size_t i = 0; i < items->listPosInteractId.size(); ++i)
      if (items->listPosInteractId[i] == posId) items->listInteractItem[i] = engine::Ref(item);
  }
  static PlayerController* Player() { return PlayerController::Instance(); }
  static ReceptionistController* Desk() { return ReceptionistController::Instance(); }

  testing_support::LevelDriver play{driver()};
};

TEST_F(ReceptionKindsTest, ATrayGivesItsUnitsAndWhenEmptyShowsTheEmptyMachine) {
  engine::Object* tray = Place("tray", kCoffee);
  tray->CreateChild("unit");
  tray->CreateChild("base");  // the last child is never stock
  auto* pick = tray->AddComponent<GamePlay::InteractToPickUp>();
  // The name set here is the one the main character's hands show after the unit is taken.
  pick->data = GamePlay::InteractToPickData{GamePlay::TargetItem::MainChar, "coffee", true, -1};
  tray->SetActive(true);
  Register(pick, kCoffee);

  pick->OnTouchButton();
  ASSERT_TRUE(play.AdvanceUntil([] { return Player()->CheckHasItem("coffee"); }, 10));
  EXPECT_FALSE(tray->GetChild(0)->activeSelf()) << "the unit was taken";
  EXPECT_TRUE(tray->GetChild(1)->activeSelf());
  // One hand is still empty at this second touch, so the refusal comes from the empty tray and
  // shows the machine picture, not the one for full hands.
  pick->OnTouchButton();
  ASSERT_TRUE(play.AdvanceUntil([] { return Player()->bubble->IsShowing(); }, 10));
  EXPECT_EQ(Player()->bubble->Picture(), "icon-machine");
  EXPECT_EQ(Player()->HeldItems(), (std::vector<std::string>{"coffee", ""})) << "nothing more taken";
  // The main character is released once the refusal is over, so an empty tray does not block the
  // queue.
  ASSERT_TRUE(play.AdvanceUntil([] { return Player()->status == CharacterStatus::Free; }, 3));
}

TEST_F(ReceptionKindsTest, ADisplayStartsEmptyAndACounterServesFromItsStockAfterItsWorkTime) {
  engine::Object* display = Place("display", kCheckOutDesk);
  engine::Object* set = display->CreateChild("set");
  engine::Object* unit = set->CreateChild("checkout_unit");
  auto* stock = set->AddComponent<GamePlay::ItemFillUpData>();
  // The stock is keyed by "checkout", the same code the serving item is given below and the step
  // at which the guest waits.
  stock->datas = {{"checkout", {engine::Ref(unit)}}};
  auto* serve = display->AddComponent<GamePlay::ServeInTime>();
  serve->nameCodeManagerCus = "checkout";
  serve->target = GamePlay::TargetItem::Receptionist;
  serve->fillUpItemBy = "checkout_desk";
  serve->itemFillDatas = {engine::Ref(stock)};
  // The 2 is the work time in seconds that the advances at the end of the test measure.
  display->AddComponent<GamePlay::ShowFoodTimer>()->data = GamePlay::ShowFoodTimerInfor{{}, 2, ""};
  display->SetActive(true);
  Register(serve, kCheckOutDesk);
  // The test never hides the unit itself, so this shows that activating the display did.
  EXPECT_FALSE(unit->activeSelf()) << "a display starts empty";

  ASSERT_TRUE(play.AdvanceUntil([&] { return play.Guests().size() == 1 && play.Guests()[0].bubbleShowing; }, 30));
  play.TapObject("room_1");  // straight to a room: no desk needed
  ASSERT_TRUE(
      play.AdvanceUntil([&] { return play.Guests()[0].step == "checkout" && play.Guests()[0].bubbleShowing; }, 60));

  // The first touch meets an empty stock: the receptionist shows a bubble and is freed, and the
  // guest keeps waiting for the second touch.
  serve->OnTouchButton();
  ASSERT_TRUE(play.AdvanceUntil([] { return Desk()->bubble->IsShowing(); }, 10)) << "out of stock";
  ASSERT_TRUE(play.AdvanceUntil([] { return Desk()->status == CharacterStatus::Free; }, 3));

  stock->ShowAll();
  serve->OnTouchButton();
  // Time is measured from the start of the Job animation, which leaves the walk to the desk out of
  // it.
  ASSERT_TRUE(play.AdvanceUntil([] { return Desk()->currSkeleton->startingAnimation == "Job"; }, 10));
  // After 1.9 s neither the guest nor the stock has changed; another 0.2 s makes 2.1 s and passes
  // the 2 s of work.
  play.Advance(1.9);
  EXPECT_TRUE(play.Guests()[0].bubbleShowing);
  EXPECT_TRUE(unit->activeSelf());
  play.Advance(0.2);
  EXPECT_FALSE(play.Guests()[0].bubbleShowing) << "served after its 2 s";
  EXPECT_FALSE(unit->activeSelf()) << "one unit left the stock";
  EXPECT_EQ(Desk()->status, CharacterStatus::Free);
}

TEST_F(ReceptionKindsTest, TheReceptionistsProductionShowsTheRowsQuantityOfObjectsAfterItsWorkTime) {
  // Coffee machine at upgrade level 3: a quantity of 2.
  auto model = DataManager::Get()->GetDataHotel(1)->upgrade.GetModel(6);
  model->level = 3;
  model->claim_dv = 1;
  // The level is saved before the oven exists, so the oven finds the raised upgrade from the
  // start.
  DataManager::Get()->GetDataHotel(1)->upgrade.SaveModel(model);
  engine::Object* oven = Place("oven", kCoffee);
  // This name ties the oven to the coffee machine's upgrade row, from which the quantity of 2
  // comes.
  oven->GetComponent<GamePlay::ResourceFile>()->upgradeByConfigName = "coffee_machine";
  engine::Object* shelf = oven->CreateChild("shelf");
  // Three hidden objects are one more than the quantity, so the third can show that production
  // stops at 2.
  for (const char* name : {"a", "b", "c"}) shelf->CreateChild(name)->SetActive(false);
  auto* make = oven->AddComponent<GamePlay::InteractToCreatOtherItem>();
  make->target = GamePlay::TargetItem::Receptionist;
  make->objCreat = engine::Ref(shelf);
  oven->AddComponent<GamePlay::ShowFoodTimer>()->data = GamePlay::ShowFoodTimerInfor{{}, 3, ""};
  oven->SetActive(true);
  Register(make, kCoffee);

  make->OnTouchButton();
  ASSERT_TRUE(play.AdvanceUntil([] { return Desk()->currSkeleton->startingAnimation == "Job"; }, 10));
  // One second of the 3 s is worked before the pause. The 5 s during the pause would be more than
  // enough to finish if they counted. Afterwards 1.9 s brings the work to 2.9 s, still unfinished,
  // and 0.2 s more to 3.1 s.
  play.Advance(1);
  play.level()->PauseGame(false);
  play.Advance(5);
  EXPECT_FALSE(shelf->GetChild(0)->activeSelf()) << "paused with the level";
  play.level()->UnPause();
  play.Advance(1.9);
  EXPECT_FALSE(shelf->GetChild(0)->activeSelf());
  play.Advance(0.2);
  EXPECT_TRUE(shelf->GetChild(0)->activeSelf());
  EXPECT_TRUE(shelf->GetChild(1)->activeSelf());
  EXPECT_FALSE(shelf->GetChild(2)->activeSelf()) << "no more than the row's quantity";
  EXPECT_EQ(Desk()->status, CharacterStatus::Free);
}

}  // namespace reception_kinds_test
