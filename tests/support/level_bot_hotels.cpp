/*
 * Adds counter and display work to the scripted player, reading the live floor through static
 * instances and object searches and acting on it through LevelDriver taps. CounterWork pairs each
 * shown counter with the shown stands sharing its fillUpItemBy, sends the receptionist to serve
 * and the main character to refill. FetchRoute only plans positions and taps nothing. No state is
 * kept here between calls, so decisions rest on the queues, hands and stock found at that moment.
 */
#include "support/level_bot_hotels.h"

#include <algorithm>
#include <string>

#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_change_item_in_time.h"
#include "level/items/interact_to_do.h"
#include "level/items/interact_to_fill_up.h"
#include "level/items/interact_to_pick_up.h"
#include "level/items/reception_work.h"
#include "level/rules/upgrade_gameplay_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace testing_support::level_bot {
// Shown on the floor: active and not shrunk to nothing (level_bot.cpp).
bool Shown(const engine::Component* c);
}  // namespace testing_support::level_bot

namespace testing_support::level_bot_hotels {

namespace {

using GamePlay::CharacterStatus;

using level_bot::Shown;

// The first item at `pos` that is a T, since one position can hold several items; null without a
// manager or a match.
template <typename T>
T* ItemAt(int pos) {
  GamePlay::InteractItemManager* items = GamePlay::InteractItemManager::Instance();
  if (!items) return nullptr;
  for (GamePlay::InteractItemBase* item : items->ItemsAt(pos))
    if (auto* found = dynamic_cast<T*>(item)) return found;
  return nullptr;
}

// Hidden shelves are skipped, so -1 can also mean that the shelf exists but is not shown.
int ShelfOf(const std::string& item) {
  for (GamePlay::InteractToPickUp* p : engine::FindObjectsOfType<GamePlay::InteractToPickUp>())
    if (p->data && p->data->pickItemCode == item && Shown(p)) return GamePlay::PositionOf(p->resourceFile.get());
  return -1;
}

// The place whose machine hands out `item`, or -1.
int MachineOf(const std::string& item) {
  for (GamePlay::InteractToDo* m : engine::FindObjectsOfType<GamePlay::InteractToDo>())
    if (m->data && m->data->itemTake == item && Shown(m)) return GamePlay::PositionOf(m->resourceFile.get());
  return -1;
}

// CounterWork asks this before tapping, so that an errand already waiting is not queued twice.
bool Queued(const GamePlay::StaffCharacter* staff, int pos) {
  const std::vector<int>& q = staff->listCachePositionMove;
  return std::find(q.begin(), q.end(), pos) != q.end();
}

// The slices the stand shows now, and how many it shows when full.
struct Stock {
  int now = 0, full = 0;
};

// The set is chosen by the stand's upgrade level, so `full` can change with it. Two kinds with 3
// and 4 objects give a `full` of 7; with no set for the level both numbers are 0.
Stock StockOf(const GamePlay::InteractToFillUp& stand) {
  const GamePlay::ItemFillUpData* set = GamePlay::FillUpSetOfLevel(
      stand.itemFillDatas, GamePlay::UpgradeGameplayManager::GetLevelUpgradeByConfigName(stand.fillUpItemBy));
  if (!set) return {};
  Stock s{set->CountInStock(), 0};
  for (const GamePlay::ItemFillUpInfor& kind : set->datas) s.full += static_cast<int>(kind.listObject.size());
  return s;
}

}  // namespace

// With the shelf at 5 and the machine at 9, the route is {5, 9} while the required item is in
// neither hand. If it is already held, or no shown shelf has it, the route is {9}.
std::vector<int> FetchRoute(int machine) {
  if (const auto* pot = ItemAt<GamePlay::InteractToChangeItemInTime>(machine); pot && pot->data) {
    const GamePlay::PlayerController* me = GamePlay::PlayerController::Instance();
    const std::vector<std::string> hands = me ? me->HeldItems() : std::vector<std::string>{};
    const std::string& need = pot->data->itemRequire;
    if (std::find(hands.begin(), hands.end(), need) == hands.end())
      if (const int shelf = ShelfOf(need); shelf >= 0) return {shelf, machine};
  }
  return {machine};
}

int CounterWork(LevelDriver& play) {
  int taps = 0;
  GamePlay::ReceptionistController* desk = GamePlay::ReceptionistController::Instance();
  GamePlay::PlayerController* me = GamePlay::PlayerController::Instance();
  if (!desk || !me) return 0;
  // The main character's tap budget, shared by all counters in this call. With 3 places already
  // counted it is 1: enough to deliver a held item, too little for a machine and stand errand.
  int room = 4 - me->GetNumPositon();
  for (GamePlay::ServeInTime* counter : engine::FindObjectsOfType<GamePlay::ServeInTime>()) {
    if (!Shown(counter)) continue;
    const int counterPos = GamePlay::PositionOf(counter->resourceFile.get());
    int waiting = 0;
    bool headWaits = false;
    for (const GuestView& g : play.Guests()) {
      if (g.queue != counter->NameCode() || g.walking) continue;
      ++waiting;
      headWaits = headWaits || (g.place == 0 && g.bubbleShowing);
    }
    for (GamePlay::InteractToFillUp* stand : engine::FindObjectsOfType<GamePlay::InteractToFillUp>()) {
      if (!Shown(stand) || stand->fillUpItemBy != counter->fillUpItemBy) continue;
      const Stock stock = StockOf(*stand);
      // Serve the head of the line while the stand has a slice for it.
      if (headWaits && stock.now > 0 && !Queued(desk, counterPos) && !desk->IsMaxCachePosition() &&
          play.TapPosition(counterPos))
        ++taps;
      // Refill an empty stand, or one about to run out with a line waiting.
      const bool low = stock.now == 0 || (stock.now < waiting && stock.now < stock.full);
      // With 3 guests waiting, 2 slices left of 6 is low, but 2 of 2 is not, as the stand is
      // already full.
      if (!low || Queued(me, stand->posId)) continue;
      const std::vector<std::string> hands = me->HeldItems();
      if (std::find(hands.begin(), hands.end(), stand->itemRequire) != hands.end()) {
        if (room >= 1 && play.TapPosition(stand->posId)) ++taps, --room;
        continue;
      }
      const int machine = MachineOf(stand->itemRequire);
      const bool freeHand = std::find(hands.begin(), hands.end(), std::string()) != hands.end();
      // This errand takes two places, so it is not begun with room for one; the item would be
      // fetched with no delivery queued.
      if (machine < 0 || Queued(me, machine) || !freeHand || room < 2) continue;
      if (play.TapPosition(machine)) {
        ++taps, --room;
        if (play.TapPosition(stand->posId)) ++taps, --room;
      }
    }
  }
  return taps;
}

}  // namespace testing_support::level_bot_hotels
