#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_base.h"
#include "foundation/tables/unlock_data.h"

// The global rules table ("table_global.json", one object): lives, upgrade
// speed-ups, hotel-list rewards, rating prompt and feature unlocks. Keys the
// file leaves out keep the values below, also inside the nested records.
class TableGlobal : public TableReaders<TableGlobal> {
 public:
  static constexpr const char* TABLE_NAME = "table_global.json";

  UnlockData upgradeUnlock{1, 1, 0};
  UnlockData naviUnlock{1, 1, 9};
  int heartInterval = 120;      // seconds to regain one life
  int heartMax = 5;             // life cap, and the lives of a new player
  int heartUnlimitMax = 36000;  // cap in seconds of an extended unlimited period
  int heartCost = 50;           // gems of one purchase in the buy-lives popup
  int heartBuyNum = 5;          // lives that purchase gives
  int heartRewardVideoNum = 3;  // lives a watched video gives
  int upgradeTimeDecrease = 3600;
  int upgradeGemCostDecrease = 4;
  int upgradeCoinCostDecrease = 0;
  int upgradeWatchAdLimit = -1;  // not read
  int countShowUpgrade = 3;      // period, in losses, of the upgrade popup after losses
  int rewardHotelCoin = 250;
  int rewardHotelInterval = 14400;
  std::optional<std::vector<GameRewardItem>> rewardNewHotel;  // not read
  UnlockData unlockRate{1, 1, 6};
  GameRewardItem rewardRate{RewardType::Gem, 5, 0, 0};
  std::string linkRateAndroid = DefaultStorePage();
  std::string linkRateIOS = DefaultStorePage();  // not read
  // Thresholds of the rating prompt. A file's elements follow these three.
  std::vector<int> countShowRate{5, 5, 10};

  // The store page of the game: a setting of the build.
  static std::string DefaultStorePage();

  JSON_FIELDS_BEGIN(TableGlobal)
  JSON_FIELD(upgradeUnlock)
  JSON_FIELD(naviUnlock)
  JSON_FIELD(heartInterval)
  JSON_FIELD(heartMax)
  JSON_FIELD(heartUnlimitMax)
  JSON_FIELD(heartCost)
  JSON_FIELD(heartBuyNum)
  JSON_FIELD(heartRewardVideoNum)
  JSON_FIELD(upgradeTimeDecrease)
  JSON_FIELD(upgradeGemCostDecrease)
  JSON_FIELD(upgradeCoinCostDecrease)
  JSON_FIELD(upgradeWatchAdLimit)
  JSON_FIELD(countShowUpgrade)
  JSON_FIELD(rewardHotelCoin)
  JSON_FIELD(rewardHotelInterval)
  JSON_FIELD(rewardNewHotel)
  JSON_FIELD(unlockRate)
  JSON_FIELD(rewardRate)
  JSON_FIELD(linkRateAndroid)
  JSON_FIELD(linkRateIOS)
  JSON_FIELD(countShowRate)
  JSON_FIELDS_END
};
