/*
 * Moves an upgrade item through buying, waiting for delivery and claiming, and takes the payment
 * for it. Each action loads the item afresh with FindItem, refuses with NotAllowed when its state
 * does not fit, then changes the shared model and saves it. The stored level rises at purchase and
 * not at the claim, so while an item is on its way its `current` row already describes the level
 * being delivered. Balances are checked before anything is changed, so a refused action leaves
 * both the item and the purse as they were.
 */
#include "map/upgrade/upgrade_actions.h"

#include <algorithm>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/date_time_utils.h"
#include "map/achievements/achievement_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "map/upgrade/upgrade_rules.h"
#include "platform/engine/clock.h"

namespace {

// An item of the hotel's configuration with its stored state and its rows
// at the stored level and the next one (the stored one at the top).
struct Item {
  // `model` is the shared stored state, while the two rows are copies made at loading. After
  // TakeNextLevel, `next` is therefore still the level just bought and `current` the one before
  // it.
  std::shared_ptr<UpgradeConfig> config;
  std::shared_ptr<UpgradeModel> model;
  UpgradeData current;
  UpgradeData next;
  Upgrade_State state = Upgrade_State::Invalid;
};

// Gives nothing when the hotel has no configuration or the stored level has no row; the actions
// turn both into NotAllowed.
std::optional<Item> FindItem(int hotelId, int itemId) {
  Item item;
  item.config = UpgradeManager::GetUpgradeDatas(hotelId);
  if (!item.config) return std::nullopt;
  item.model = DataManager::Get()->GetDataHotel(hotelId)->upgrade.GetModel(itemId);
  std::optional<UpgradeData> current = UpgradeRules::RowById(*item.config, itemId, item.model->level);
  if (!current) return std::nullopt;
  item.current = *current;
  // At the top level there is no further row, so `next` repeats `current` and GetUpgradeState
  // receives two equal rows.
  item.next = UpgradeRules::RowById(*item.config, itemId, item.model->level + 1).value_or(*current);
  item.state = UpgradeRules::GetUpgradeState(hotelId, item.current, item.next);
  return item;
}

void Save(int hotelId, const std::shared_ptr<UpgradeModel>& model) {
  DataManager::Get()->GetDataHotel(hotelId)->upgrade.SaveModel(model);
}

// Resets what the previous level left behind: without claim_dv at 0, the new delivery would count
// as already claimed. With timeDelivery 600, a purchase at 12:00:00 stores 12:10:00 of the
// device's local time.
void TakeNextLevel(int hotelId, Item& item) {
  UpgradeModel& m = *item.model;
  m.level += 1;
  m.claim_dv = 0;
  m.w_ad = 0;
  m.time_dv = DateTimeUtils::ToStoredText(
      engine::DeviceClock::LocalNow().AddSeconds(static_cast<double>(item.next.timeDelivery)));
  Save(hotelId, item.model);
}

// Reports the bought row, `next`. AnnounceClaimed fires the same event again for that level once
// it has been claimed.
void Bought(int hotelId, const Item& item) {
  EventManager::Fire(UpgradeItemEvent{item.next.id, item.next.ConfigName(), hotelId});
}

UpgradeOutcome Done() { return {UpgradeOutcome::Kind::Done, 0}; }
UpgradeOutcome NotAllowed() { return {UpgradeOutcome::Kind::NotAllowed, 0}; }
UpgradeOutcome NeedGems(int gems) { return {UpgradeOutcome::Kind::NeedGems, gems}; }

}  // namespace

namespace UpgradeActions {

// Gems are checked before coins, so a player short of both is sent for gems first. Only a shortage
// of coins alone leads to NeedCoins, the case the convert popup can solve.
UpgradeOutcome Buy(int hotelId, int itemId) {
  std::optional<Item> item = FindItem(hotelId, itemId);
  if (!item || item->state != Upgrade_State::Available) return NotAllowed();
  if (CurrencyManager::GetGem() < item->next.costGem) return NeedGems(item->next.costGem);
  if (CurrencyManager::GetCoin(hotelId) < item->next.costCoin) return {UpgradeOutcome::Kind::NeedCoins, 0};
  TakeNextLevel(hotelId, *item);
  CurrencyManager::CostGem(item->next.costGem);
  CurrencyManager::CostCoin(hotelId, item->next.costCoin);
  AchievementManager::AddSpendCoinUpgrade(item->next.costCoin);
  Bought(hotelId, *item);
  return Done();
}

// Works with the balances from the moment the popup opened, so that the amounts charged match the
// price the player was shown.
UpgradeOutcome BuyWithGems(int hotelId, int itemId, int coinsAtOpen, int gemsAtOpen) {
  std::optional<Item> item = FindItem(hotelId, itemId);
  if (!item || item->state != Upgrade_State::Available) return NotAllowed();
  // Example: a level costing 1000 coins and 2 gems, 750 coins held, 100 coins per gem. The missing
  // 250 coins round up to 3 gems, so the price is 5 gems and all 750 coins are taken.
  std::optional<int> price = UpgradeRules::GemsForMissingCoins(*item->config, item->next, coinsAtOpen);
  if (!price) return NotAllowed();
  if (gemsAtOpen < *price) return NeedGems(*price);
  TakeNextLevel(hotelId, *item);
  CurrencyManager::CostGem(*price);
  CurrencyManager::CostCoin(hotelId, coinsAtOpen);
  // The whole price counts, also the part paid with gems.
  AchievementManager::AddSpendCoinUpgrade(item->next.costCoin);
  Bought(hotelId, *item);
  return Done();
}

// Call it only after the video was watched to its end, as nothing here checks that.
UpgradeOutcome SpeedUpByAd(int hotelId, int itemId) {
  std::optional<Item> item = FindItem(hotelId, itemId);
  if (!item || item->state != Upgrade_State::Count_Down) return NotAllowed();
  UpgradeModel& m = *item->model;
  m.w_ad += 1;
  // The time comes off the stored delivery and not off the present, so ads add up: with a decrease
  // of 120 seconds, 12:10:00 becomes 12:08:00 and then 12:06:00. DeliveryTime must give a value
  // here, which the Count_Down test above is relied on for.
  m.time_dv = DateTimeUtils::ToStoredText(
      UpgradeRules::DeliveryTime(m)->AddSeconds(-static_cast<double>(CurrentTableGlobal().upgradeTimeDecrease)));
  Save(hotelId, item->model);
  AchievementManager::CountWatchAds();
  return Done();
}

UpgradeOutcome SpeedUpByMoney(int hotelId, int itemId) {
  std::optional<Item> item = FindItem(hotelId, itemId);
  if (!item || item->state != Upgrade_State::Count_Down) return NotAllowed();
  const UpgradeRules::SpeedUpPrice price = UpgradeRules::GetSpeedUpPrice(item->current, *item->model);
  // A negative price counts as 0, so speeding up can never pay coins or gems out.
  const int coins = std::max(0, price.coins);
  const int gems = std::max(0, price.gems);
  if (CurrencyManager::GetCoin(hotelId) < coins || CurrencyManager::GetGem() < gems) return NeedGems(gems);
  // The earliest possible date makes the delivery due whatever the clock says. claim_dv is not
  // touched, so the claim still has to follow.
  item->model->time_dv = DateTimeUtils::ToStoredText(engine::DateTime::MinValue());
  Save(hotelId, item->model);
  CurrencyManager::CostCoin(hotelId, coins);
  CurrencyManager::CostGem(gems);
  return Done();
}

// Checks the stored fields itself instead of `state`. time_dv stays after the claim, so claim_dv
// is what makes a second call return NotAllowed; the claim popup relies on this to skip items
// claimed elsewhere.
UpgradeOutcome MarkClaimed(int hotelId, int itemId) {
  std::optional<Item> item = FindItem(hotelId, itemId);
  if (!item || !UpgradeRules::IsUnlocked(hotelId, item->current.unlockAt)) return NotAllowed();
  UpgradeModel& m = *item->model;
  if (!m.time_dv || m.time_dv->empty() || m.claim_dv == 1 || !UpgradeRules::IsDeliveryDue(item->current, m))
    return NotAllowed();
  m.claim_dv = 1;
  m.w_ad = 0;
  Save(hotelId, item->model);
  return Done();
}

void AnnounceClaimed(int hotelId, const UpgradeData& row) {
  EventManager::Fire(UpgradeUpdateUiEvent{row.id, row.ConfigName()});
  EventManager::Fire(UpgradeItemEvent{row.id, row.ConfigName(), hotelId});
}

// The row is loaded before marking and still fits afterwards, because MarkClaimed does not change
// the level. Events are fired only when this call did the claiming.
UpgradeOutcome Claim(int hotelId, int itemId) {
  std::optional<Item> item = FindItem(hotelId, itemId);
  if (!item) return NotAllowed();
  const UpgradeOutcome marked = MarkClaimed(hotelId, itemId);
  if (marked.kind == UpgradeOutcome::Kind::Done) AnnounceClaimed(hotelId, item->current);
  return marked;
}

}  // namespace UpgradeActions
