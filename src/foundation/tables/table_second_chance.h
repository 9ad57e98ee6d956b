#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_base.h"
#include "foundation/tables/unlock_data.h"

// One reward of a second-chance pack: the n-th offer of a level uses entry n - 1.
struct RewardPackData {
  std::optional<std::string> contentReward;  // term describing the reward
  std::optional<std::string> packName;       // not read
  std::vector<GameRewardItem> rewards;

  JSON_FIELDS_BEGIN(RewardPackData)
  JSON_FIELD(contentReward)
  JSON_FIELD(packName)
  JSON_FIELD(rewards)
  JSON_FIELDS_END
};

// A pack offered for the lose reasons it lists (GamePreviousState numbers).
struct ModelSecondChancePack {
  int packId = 0;  // not read
  std::vector<int> reasonLoses;
  std::vector<RewardPackData> rewardDatas;

  JSON_FIELDS_BEGIN(ModelSecondChancePack)
  JSON_FIELD(packId)
  JSON_FIELD(reasonLoses)
  JSON_FIELD(rewardDatas)
  JSON_FIELDS_END
};

// The second-chance offer: made only while `unlockData` is met (never
// without it); the k-th offer of a level costs priceDefault +
// priceAddNextTime x (k - 1) gems.
struct SecondChanceConfig {
  std::optional<UnlockData> unlockData;
  int priceDefault = 20;
  int priceAddNextTime = 20;
  std::vector<ModelSecondChancePack> dataPacks;

  JSON_FIELDS_BEGIN(SecondChanceConfig)
  JSON_FIELD(unlockData)
  JSON_FIELD(priceDefault)
  JSON_FIELD(priceAddNextTime)
  JSON_FIELD(dataPacks)
  JSON_FIELDS_END
};

// "table_second_chance.json": one object, held as `datas`.
class TableSecondChance {
 public:
  static constexpr const char* TABLE_NAME = "table_second_chance.json";

  std::shared_ptr<SecondChanceConfig> datas;

  static std::shared_ptr<TableSecondChance> LoadConfig();
  static std::shared_ptr<TableSecondChance> LoadLocalConfig();
};
