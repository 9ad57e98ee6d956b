/*
 * Builds a plausible saved game by replaying the wins before a level. ReachLevel loops over those
 * levels, and for a priced hotel it adds the daily bonus, adds what LevelPay computes and lets
 * SpendOnUpgrades buy until nothing more is affordable. The stored hotel data and the currency
 * manager carry the state from one turn to the next, so upgrades bought after one win are in place
 * when the next win is priced. Last, it stores the level and selects the tutorial's boosters.
 */
#include "support/player_progress.h"

#include <optional>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/tables/table_daily_bonus.h"
#include "foundation/tables/table_manager.h"
#include "foundation/tables/table_tutorial_map.h"
#include "foundation/utils/game_utils_rewards.h"
#include "level/api_manager_level_entry.h"
#include "level/data/level_data.h"
#include "level/data/using_boost_data.h"
#include "level/game_play_data_manager.h"
#include "map/level_goal/level_goal_controller.h"
#include "map/tutorial/tutorial_map_manager.h"
#include "map/upgrade/upgrade_actions.h"
#include "map/upgrade/upgrade_manager.h"
#include "map/upgrade/upgrade_rules.h"

namespace testing_support {

namespace player_progress {

// The upgrade names that price a hotel's guests: the room, and the producer
// of each sub-order of the room-service step.
struct HotelPrices {
  // Index of the room-service step in a guest's order template, counted from 0.
  int serviceStep = -1;
  std::string room;
  // In the order of the sub-order counts: foods[k] prices counts[k].
  std::vector<std::string> foods;
};

// An empty result marks a hotel without prices; LevelPay then gives 0 and ReachLevel skips bonuses
// and purchases.
std::optional<HotelPrices> PricesOf(int hotel) {
  if (hotel == 1) return HotelPrices{2, "room_1", {"coffee_machine", "sandwich_maker"}};
  // Hotel 2's cake slices are left out: a lower bound is what the pay rule needs.
  if (hotel == 2) return HotelPrices{2, "room_1", {"tea_urn", "cake_display"}};
  if (hotel == 3) return HotelPrices{2, "room_1", {"cocoa_machine", "soup_pot"}};
  return std::nullopt;
}

// The pointer to member lets one lookup serve check-in, check-out and food prices. A missing row
// counts as 0, which keeps the total a lower bound.
int Sad(int hotel, const std::string& configName, int UpgradeData::*price) {
  const std::optional<UpgradeData> row = UpgradeManager::GetUpgradeData(configName, hotel);
  return row ? (*row).*price : 0;
}

void ClaimDailyBonus(int day) {
  const auto& table = TableManager::Instance()->tableDailyBonus;
  if (!table || table->configs.empty()) return;
  // Days wrap around the table: with 7 rows, day 7 takes row 0 again. The check for an empty table
  // above also keeps the modulo from dividing by zero.
  const DailyBonusData& bonus = table->configs[day % table->configs.size()];
  if (bonus.reward) GameUtils::SaveListGameRewardItem(*bonus.reward, false);
}

// The cheapest next level that the coins and gems pay for, as a row.
std::optional<UpgradeData> CheapestAffordable(int hotel) {
  const std::shared_ptr<UpgradeConfig> config = UpgradeManager::GetUpgradeDatas(hotel);
  if (!config) return std::nullopt;
  std::optional<UpgradeData> best;
  for (const UpgradeData& row : config->data) {
    if (row.hide == 1) continue;
    const int owned = DataManager::Get()->GetDataHotel(hotel)->upgrade.GetModel(row.id)->level;
    // Only the level right after the owned one is a candidate: at level 2, the row for level 3
    // passes and the row for level 4 does not.
    if (row.level != owned + 1) continue;
    const std::optional<UpgradeData> current = UpgradeRules::RowById(*config, row.id, owned);
    if (!current || UpgradeRules::GetUpgradeState(hotel, *current, row) != Upgrade_State::Available) continue;
    if (CurrencyManager::GetCoin(hotel) < row.costCoin || CurrencyManager::GetGem() < row.costGem) continue;
    // Coins alone rank the candidates, gems only have to suffice. On equal coin prices the row
    // that comes first in the table stays.
    if (!best || row.costCoin < best->costCoin) best = row;
  }
  return best;
}

void SpendOnUpgrades(int hotel, PlayerProgress& progress) {
  while (std::optional<UpgradeData> next = CheapestAffordable(hotel)) {
    // A refused purchase ends the spending. Trying again would pick the same row from unchanged
    // state and never finish.
    if (UpgradeActions::Buy(hotel, next->id).kind != UpgradeOutcome::Kind::Done) return;
    // The delivery comes while the player is away (or one video brings it sooner).
    if (UpgradeActions::Claim(hotel, next->id).kind != UpgradeOutcome::Kind::Done) {
      UpgradeActions::SpeedUpByAd(hotel, next->id);
      UpgradeActions::Claim(hotel, next->id);
    }
    progress.bought.push_back(next->ConfigName() + " " + std::to_string(next->level));
  }
}

// The boosters the level-goal tutorial of that level has the player choose.
GamePlay::UsingBoostData TutorialBoosters(int hotel, int level, std::vector<std::string>& names) {
  GamePlay::UsingBoostData chosen;
  const auto& table = TableManager::Instance()->tableTutorialMap;
  if (!table) return chosen;
  for (const TutorialData& t : table->configs) {
    if (t.hotel_id != hotel || t.level_show != level || t.location != static_cast<int>(TUTORIAL_LOCATION::LEVEL_GOAL) ||
        !LevelGoalController::IsFreeBoosterTutorial(t.save_key.value_or("")) || !t.steps)
      continue;
    for (const TutorialStep& step : *t.steps) {
      const std::string action = step.action_name.value_or("");
      bool GamePlay::UsingBoostData::*booster =
          action == "use_flash_speed"     ? &GamePlay::UsingBoostData::superStaff
          : action == "use_super_machine" ? &GamePlay::UsingBoostData::superMachines
          : action == "use_double_income" ? &GamePlay::UsingBoostData::doubleIncome
                                          : nullptr;
      // Steps with other actions leave the pointer null and choose nothing.
      if (!booster) continue;
      chosen.*booster = true;
      names.push_back(action);
    }
  }
  return chosen;
}

}  // namespace player_progress

using namespace player_progress;

// Example: with a stay worth 10, foods at 5 and 8 and counts {2, 1}, a guest brings 10 + 2*5 + 1*8
// = 28. Four such guests make 112, of which 84 remain after the three-quarter cut, before the win
// bonuses.
int LevelPay(int hotel, int level) {
  const std::optional<HotelPrices> prices = PricesOf(hotel);
  const auto& levels = GamePlay::GamePlayDataManager::Instance()->allLevelData;
  const auto record = levels.find(level);
  if (!prices || record == levels.end()) return 0;
  const GamePlay::LevelData& data = record->second;
  const int stay = Sad(hotel, prices->room, &UpgradeData::checkinSadPrice) +
                   Sad(hotel, prices->room, &UpgradeData::checkoutSadPrice);
  int pay = 0;
  for (const GamePlay::OrderTemplate& guest : data.orders) {
    pay += stay;
    // A guest whose template ends before the service step orders no food and pays for the stay
    // alone.
    if (prices->serviceStep >= static_cast<int>(guest.size())) continue;
    const std::vector<int>& counts = guest[prices->serviceStep];
    // One count alone is one order of the first kind, whatever its value.
    if (counts.size() == 1) {
      pay += Sad(hotel, prices->foods.front(), &UpgradeData::foodSadPrice);
      continue;
    }
    for (size_t k = 0; k < counts.size() && k < prices->foods.size(); ++k)
      pay += counts[k] * Sad(hotel, prices->foods[k], &UpgradeData::foodSadPrice);
  }
  // Three guests of four: a winner may let some go.
  pay = pay * 3 / 4;
  // The bonuses are added after the cut, so they count in full.
  const GeneralData& tuning = GamePlay::GamePlayDataManager::generalData.get();
  if (data.no_trash == 1) pay += tuning.coinLvTrash;
  if (data.no_banished == 1) pay += tuning.coinLvMissKey;
  if (data.no_expire == 1) pay += tuning.coinLvMissOrder;
  return pay;
}

// Example: for level 5 at 3 levels a day, bonuses come at won = 0 and won = 3, and levels 1 to 4
// are paid. The level to be played is not paid, but a bonus due on its day is.
PlayerProgress ReachLevel(int hotel, int level) {
  PlayerProgress progress;
  std::shared_ptr<DataHotel> stored = DataManager::Get()->GetDataHotel(hotel);
  stored->SetUnLock(1);
  const bool priced = PricesOf(hotel).has_value();
  for (int won = 0; won < level; ++won) {
    // A new day starts with its bonus.
    if (priced && won % kLevelsPerDay == 0) {
      // The balances are compared before and after because a bonus may also hold rewards that are
      // neither coins nor gems.
      const int coins = CurrencyManager::GetCoin(hotel);
      const int gems = CurrencyManager::GetGem();
      ClaimDailyBonus(won / kLevelsPerDay);
      progress.coinsPaid += CurrencyManager::GetCoin(hotel) - coins;
      progress.gemsPaid += CurrencyManager::GetGem() - gems;
    }
    // Leaves only after the bonus above: for level 4, the second day's bonus is claimed before
    // that level is played.
    if (won == level - 1) break;
    // Priced before this win's purchases, so the pay reflects the upgrades owned while playing the
    // level.
    const int pay = LevelPay(hotel, won + 1);
    stored->SetLevel(won + 1);
    if (!priced) continue;
    CurrencyManager::AddCoin(hotel, pay, false);
    progress.coinsPaid += pay;
    SpendOnUpgrades(hotel, progress);
  }
  // Needed for level 1, where the loop ends before it stores a level.
  stored->SetLevel(level - 1);
  GamePlay::APIManager::UsingBoost(TutorialBoosters(hotel, level, progress.boosters));
  return progress;
}

}  // namespace testing_support
