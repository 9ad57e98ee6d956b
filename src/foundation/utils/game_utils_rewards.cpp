/*
 * Turns reward items into stored coins, gems, boosters and unlimited lives, and names their icons.
 * The plain save functions add to what the player has, while the force functions overwrite it.
 * Both choose the currency or heart call by the item's kind, and the list forms run the
 * single-item form in order. Forcing hotel states also switches the current hotel, so those steps
 * depend on their order.
 */
#include "foundation/utils/game_utils_rewards.h"

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "screens/resources/resource_manager.h"

namespace GameUtils {

namespace {
// Reward kinds 2 to 6 are the boosters 0 to 4.
bool IsBoosterReward(RewardType type) { return type >= RewardType::SuperStaff && type <= RewardType::DoubleIncome; }
// Relies on both enums keeping the same order: kind 2 becomes booster 0 and kind 6 booster 4.
// Reordering either one would grant the wrong booster.
BoostType BoosterOf(RewardType type) { return static_cast<BoostType>(static_cast<int>(type) - 2); }
// The newest hotel is looked up at the time of the call, so an item with -1 can pay into a
// different hotel after an unlock.
int CoinHotel(const GameRewardItem& item) { return item.hotel_id == -1 ? GetNewestHotelId() : item.hotel_id; }
}  // namespace

void SaveGameRewardItem(const GameRewardItem& item, bool raiseEvent, AnalyticsParams* analytic) {
  if (item.type == RewardType::Coin) {
    CurrencyManager::AddCoin(CoinHotel(item), item.number, raiseEvent, analytic);
  } else if (item.type == RewardType::Gem) {
    CurrencyManager::AddGem(item.number, raiseEvent, analytic);
  } else if (IsBoosterReward(item.type)) {
    CurrencyManager::AddBooster(BoosterOf(item.type), item.number, raiseEvent, analytic, CURRENCY_CHANGE_TYPE::EARN);
  } else if (item.type == RewardType::InfiniteLives) {
    HeartManager::AddUnlimit(item.number);
  }
}

void SaveListGameRewardItem(const std::vector<GameRewardItem>& list, bool raiseEvent, AnalyticsParams* analytic) {
  for (const GameRewardItem& item : list) SaveGameRewardItem(item, raiseEvent, analytic);
}

void SaveForceGameReward(const GameRewardItem& item, bool raiseEvent, AnalyticsParams* analytic) {
  // Zero passes this check and is a real value: a gem item with number 0 sets the gems to 0.
  if (item.number < 0) return;
  if (item.type == RewardType::Coin) {
    CurrencyManager::SetCoin(item.hotel_id, item.number, raiseEvent, analytic);
  } else if (item.type == RewardType::Gem) {
    CurrencyManager::SetGem(item.number, true, analytic);
  } else if (IsBoosterReward(item.type)) {
    CurrencyManager::SetBooster(BoosterOf(item.type), item.number, raiseEvent, nullptr, CURRENCY_CHANGE_TYPE::EARN);
  } else if (item.type == RewardType::InfiniteLives) {
    HeartManager::SetUnlimit(item.number);
  }
}

void SaveForceListGameRewardData(const std::optional<std::vector<GameRewardItem>>& list) {
  if (!list) return;
  for (const GameRewardItem& item : *list) SaveForceGameReward(item, true, nullptr);
}

void SaveForceHotelData(const std::optional<std::vector<HotelEmailData>>& list) {
  if (!list || list->empty()) return;
  DataManager* data = DataManager::Get();
  for (const HotelEmailData& entry : *list) {
    auto hotel = data->GetDataHotel(entry.id);
    // Each field has its own "leave unchanged" value: -1 for the unlock state, and any negative
    // number for level and coins. An entry with state -1, level 0 and coin 500 resets the level,
    // sets the coins and keeps the unlock state.
    if (entry.unlock_state != -1) hotel->SetUnLock(entry.unlock_state);
    if (entry.level >= 0) hotel->SetLevel(entry.level);
    if (entry.coin >= 0) hotel->SetCoins(entry.coin);
  }
  data->ResetDictDataHotel();
  // The newest playable hotel is chosen only after all entries are written, so that hotels
  // unlocked or locked by this list count. The row is held by value and serves the event at the
  // end too.
  const MapData newest = HotelDataManager::GetNewestMapDataCanPlay();
  GamePlay::GamePlayManager::currentHotel = newest.hotel_id;
  // A level manager may not exist, and then there is no floor to clean.
  if (auto* level = GamePlay::GamePlayManager::Instance()) level->CleanEveryThing();
  GamePlay::ResourceManager::Instance()->LoadHotelResource();
  GamePlay::GamePlayDataManager::Instance()->ParseLevelData();
  // Fired last, so listeners run after the new hotel's resources and levels have been requested.
  EventManager::Fire(OnMapChangeEvent{newest.hotel_id, 0});
}

std::string GetRewardIcon(const GameRewardItem& gw) {
  switch (gw.type) {
    case RewardType::Coin:
      // The sprite name carries the resolved hotel number, as in "coin3", so -1 never reaches it.
      return "coin" + std::to_string(CoinHotel(gw));
    case RewardType::SuperStaff:
      return "boost_superstaff";
    case RewardType::Rocket:
      return "icon_small_rocket";
    case RewardType::Genie:
      return "icon_small_jinn";
    case RewardType::SuperMachines:
      return "boost_machine";
    case RewardType::DoubleIncome:
      return "boost_doubleprofit";
    case RewardType::InfiniteLives:
      return "icon_small_life";
    default:
      return "gem";  // gems, the level-only kinds and any other value
  }
}

}  // namespace GameUtils
