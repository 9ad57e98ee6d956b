/*
 * Works out prices and image names from the upgrades in effect, and draws random times from the
 * time config. Prices take the upgrade row by name and let ByStatus choose the column for the
 * guest's mood; image names use the upgrade level instead of the row.
 */
#include "level/rules/api_manager_prices.h"

#include <optional>

#include "level/game_play_data_manager.h"
#include "level/rules/upgrade_gameplay_manager.h"
#include "platform/engine/random.h"

namespace GamePlay::APIManager {

namespace {

// Any status besides these three is worth 0.
int ByStatus(BubbleStatus status, int happy, int sad, int angry) {
  switch (status) {
    case BubbleStatus::Happy:
      return happy;
    case BubbleStatus::Sad:
      return sad;
    case BubbleStatus::Angry:
      return angry;
    default:
      return 0;
  }
}

std::optional<UpgradeData> RowOf(const std::optional<std::string>& name) {
  return name ? UpgradeGameplayManager::GetUpgradeConfig(*name) : std::nullopt;
}

}  // namespace

// The price is a sum over the listed upgrades: happy prices of 10 and 5 give 15. A name without a
// row adds nothing.
int GetPriceFood(const FoodInfor& food, BubbleStatus status) {
  int price = 0;
  for (const std::string& name : food.priceFoodByUpgrade)
    if (std::optional<UpgradeData> row = UpgradeGameplayManager::GetUpgradeConfig(name))
      price += ByStatus(status, row->foodPrice, row->foodSadPrice, row->foodAngryPrice);
  return price;
}

int GetPriceRoomCheckIn(const RoomInfor& room, BubbleStatus status, bool matched) {
  std::optional<UpgradeData> row = RowOf(room.roomName);
  if (!row) return 0;
  // The bonus does not depend on the mood: an angry price of 3 with a bonus of 2 gives 5 when
  // matched. Without a row, the early return leaves out the bonus too.
  return ByStatus(status, row->checkinPrice, row->checkinSadPrice, row->checkinAngryPrice) +
         (matched ? row->checkinBonus : 0);
}

int GetPriceRoomCheckOut(const RoomInfor& room, BubbleStatus status) {
  std::optional<UpgradeData> row = RowOf(room.roomName);
  return row ? ByStatus(status, row->checkoutPrice, row->checkoutSadPrice, row->checkoutAngryPrice) : 0;
}

// Levels are appended in list order, so reordering `loadFoodByUpgrade` changes the name: image
// "cake" with levels 2 and 1 gives "cake-2-1".
std::string GetNameFoodCustom(const FoodInfor& food) {
  std::string name = food.foodImage.value_or("");
  for (const std::string& upgrade : food.loadFoodByUpgrade)
    name += "-" + std::to_string(UpgradeGameplayManager::GetLevelUpgradeByConfigName(upgrade));
  return name;
}

std::string GetNameResourceByUpgrade(const std::string& image, const std::string& configName) {
  return image + "-" + std::to_string(UpgradeGameplayManager::GetLevelUpgradeByConfigName(configName));
}

// The time config is dereferenced unchecked, so it must be loaded before this or GetTimeSleep is
// called.
int GetTimeDelayCallNextOrder() {
  const TimeConfig& t = *GamePlayDataManager::timeConfig;
  return engine::Random::Range(t.minTimeCallNextOrder, t.maxTimeCallNextOrder);
}

int GetTimeSleep() {
  const TimeConfig& t = *GamePlayDataManager::timeConfig;
  return engine::Random::Range(t.timeCusSleepMin, t.timeCusSleepMax);
}

}  // namespace GamePlay::APIManager
