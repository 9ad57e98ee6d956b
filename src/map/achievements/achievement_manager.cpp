/*
 * Counts what the player does toward achievements and pays out finished steps. Game events add to
 * or set scores in the DataManager store, while goals and rewards come from the shared list behind
 * database(). Sorting turns score and goal into percentDone, orders the rows by it and swaps in a
 * new list; HasCompleteItem reads only those stored fractions. A claim moves `cls`, the zero-based
 * index of the open step, and then corrects the scores that depend on it. Servings gather in
 * dicFoodServe during a level and must be read before ResetCache drops them.
 */
#include "map/achievements/achievement_manager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/game_utils_rewards.h"
#include "foundation/utils/log_manager.h"
#include "level/game_play_manager.h"
#include "map/ui_map.h"
#include "map/upgrade/upgrade_utils.h"
#include "platform/engine/run_static.h"

namespace {

// The same numbers serve as store keys and as table row ids: AddScore writes under them, and
// RowById looks kWinStreak up in the table. Both sides must agree on them.
constexpr int kSmiles = 1;
constexpr int kCoinsEarned = 2;
constexpr int kBoostersUsed = 3;
constexpr int kVideosWatched = 4;
constexpr int kCoinsOnUpgrades = 5;
constexpr int kWinStreak = 6;
constexpr int kPurchases = 7;
constexpr int kRoomsCleaned = 8;

engine::RunStatic<TableAchievement::Rows> achievementRows;
engine::RunStatic<json::OrderedMap<std::string, int>> foodServings;

DataAchievement& Store() { return DataManager::Get()->achievement; }

// Null when the table is not set or has no such id. The pointer leads into the current list, so it
// must not be used after SortListAchievement, which replaces that list.
const AchievementData* RowById(int id) {
  const auto& rows = AchievementManager::database();
  if (!rows) return nullptr;
  for (const AchievementData& row : *rows)
    if (row.id == id) return &row;
  return nullptr;
}

const AchievementData* RowOfHotel(AchievementType type, int hotelId) {
  const auto& rows = AchievementManager::database();
  if (!rows) return nullptr;
  for (const AchievementData& row : *rows)
    if (row.type == type && row.hotelId == hotelId) return &row;
  return nullptr;
}

// Off the map percentDone stays as the last sort left it, even when the score has moved on.
void SortWhenOnMap() {
  if (GameUtils::InSceneMap()) AchievementManager::SortListAchievement();
}

// The sum of the first `count` goals (fewer when the list is shorter).
int SumOfFirst(const std::vector<int>& goals, int count) {
  int sum = 0;
  for (int i = 0; i < count && i < static_cast<int>(goals.size()); ++i) sum += goals[i];
  return sum;
}

}  // namespace

TableAchievement::Rows& AchievementManager::database() { return achievementRows.get(); }

json::OrderedMap<std::string, int>& AchievementManager::dicFoodServe() { return foodServings.get(); }

void AchievementManager::GameWinEvent(int numCoin, int numSmile) {
  CountEarnCoin(numCoin);
  CountAddSmileCus(numSmile);
  CountWinLevelArrow();
  CountWinLevelInRest();
  CountServeFood();
}

void AchievementManager::GameLoseEvent() { CheckResetLevelWinArrow(); }

void AchievementManager::CountEarnCoin(int numCoin) { Store().AddScore(kCoinsEarned, numCoin, false); }

void AchievementManager::CountAddSmileCus(int numSmile) { Store().AddScore(kSmiles, numSmile, false); }

void AchievementManager::CountWinLevelArrow() { Store().AddScore(kWinStreak, 1, false); }

void AchievementManager::CountWinLevelInRest() {
  if (const AchievementData* row = RowOfHotel(AchievementType::CountWinLevel, *GamePlay::GamePlayManager::currentHotel))
    Store().SetScore(row->id, *GamePlay::GamePlayManager::currentLevel, false);
}

// Takes the count of the first served food that the row's triggerFood lists. With tea 4 and cake 2
// served and only cake listed, 2 is added; without a match, 0.
void AchievementManager::CountServeFood() {
  const AchievementData* row = RowOfHotel(AchievementType::CountFood, *GamePlay::GamePlayManager::currentHotel);
  if (!row) return;
  int servings = 0;
  for (const auto& [food, count] : dicFoodServe()) {
    if (std::find(row->triggerFood.begin(), row->triggerFood.end(), food) != row->triggerFood.end()) {
      servings = count;
      break;
    }
  }
  Store().AddScore(row->id, servings, false);
}

// The stored score leaves out goals already claimed, so they are added back before comparing with
// the running sums. Goals 3, 5, 10 with one step claimed and a score of 6: claimed is 3, total is
// 9, the sums 3 and 8 fit, and 8 - 3 = 5 wins stay. With a score of 4 the total is 7, no step
// beyond the claimed one fits, and the score drops to 0.
void AchievementManager::CheckResetLevelWinArrow() {
  const AchievementData* row = RowById(kWinStreak);
  if (!row) return;
  std::shared_ptr<AchievementModel> model = Store().GetModel(kWinStreak);
  const int claimed = SumOfFirst(row->goals, model->cls);
  const int total = model->score + claimed;
  // The wins that complete whole steps, counted from the streak's start.
  int completedSteps = 0;
  int completedWins = 0;
  int running = 0;
  for (int goal : row->goals) {
    running += goal;
    if (running > total) continue;
    ++completedSteps;
    completedWins = std::max(completedWins, running);
  }
  Store().SetScore(kWinStreak, completedSteps > model->cls ? completedWins - claimed : 0, false);
}

// Expects SetClaimStep to have run, so that the claimed step is the one before `cls`. With a goal
// of 3 and a score of 5, 2 wins carry over to the next step; a score below the goal becomes 0
// rather than negative.
void AchievementManager::ClickClaimWinlevelArrow() {
  const AchievementData* row = RowById(kWinStreak);
  if (!row) return;
  std::shared_ptr<AchievementModel> model = Store().GetModel(kWinStreak);
  const int step = model->cls - 1;
  if (step < 0 || step >= static_cast<int>(row->goals.size())) return;
  const int goal = row->goals[step];
  Store().SetScore(kWinStreak, model->score < goal ? 0 : model->score - goal, false);
}

void AchievementManager::CountWatchAds() {
  Store().AddScore(kVideosWatched, 1, false);
  SortWhenOnMap();
}

void AchievementManager::CountUsingBoost(int numBoost) { Store().AddScore(kBoostersUsed, numBoost, false); }

void AchievementManager::AddSpendCoinUpgrade(int numCoin) {
  Store().AddScore(kCoinsOnUpgrades, numCoin, false);
  SortWhenOnMap();
}

void AchievementManager::CountPurchase() {
  Store().AddScore(kPurchases, 1, false);
  SortWhenOnMap();
}

void AchievementManager::CountCleanRoom() { Store().AddScore(kRoomsCleaned, 1, false); }

void AchievementManager::AddFoodServe(const std::string& foodName) {
  ++dicFoodServe()[foodName];  // a new name joins at the end
}

void AchievementManager::ResetCache() { dicFoodServe() = {}; }

void AchievementManager::CheckUpgradeByHotel(int hotelId) {
  const AchievementData* row = RowOfHotel(AchievementType::CountUpgrade, hotelId);
  if (!row) return;
  const int steps = static_cast<int>(row->goals.size());
  const int cls = Store().GetModel(row->id)->cls;
  if (cls < 0 || cls >= steps) return;
  int score = 0;
  // Before the last step goals[cls] is an item level, and the call fills `score` with the count
  // for it. With three steps, cls 0 and 1 go this way and cls 2 counts items at their highest
  // level.
  if (cls < steps - 1) {
    int upgradeable = 0;
    UpgradeUtils::GetTotalUpgradeCountByLevel(hotelId, row->goals[cls], score, upgradeable, true);
  } else {
    score = UpgradeUtils::GetUpgradeMaxCount(hotelId, true);
  }
  Store().SetScore(row->id, score, false);
  SortWhenOnMap();
}

// For CountUpgrade the listed goals are levels, not amounts, so the amount comes from
// maxItemUpgrade; the range check on `cls` still uses the list.
std::optional<int> AchievementManager::StepGoal(const AchievementData& data, int cls) {
  if (cls < 0 || cls >= static_cast<int>(data.goals.size())) return std::nullopt;
  return data.type == AchievementType::CountUpgrade ? data.maxItemUpgrade : data.goals[cls];
}

void AchievementManager::SortListAchievement() {
  auto& rows = database();
  if (!rows) return;
  auto sorted = std::make_shared<std::vector<AchievementData>>(*rows);
  for (AchievementData& row : *sorted) {
    std::shared_ptr<AchievementModel> model = Store().GetModel(row.id);
    // A score of 3 against a goal of 4 gives 0.75, and 5 against 4 gives 1.25, so finished steps
    // lead the list. Goals of 0 or less are sorted out first, which keeps the division away from
    // 0.
    std::optional<int> goal = StepGoal(row, model->cls);
    if (!goal)
      row.percentDone = kAllClaimed;
    else if (*goal <= 0)
      row.percentDone = kNoProgress;
    else
      row.percentDone = static_cast<float>(model->score) / static_cast<float>(*goal);
  }
  std::stable_sort(sorted->begin(), sorted->end(),
                   [](const AchievementData& a, const AchievementData& b) { return a.percentDone > b.percentDone; });
  rows = std::move(sorted);
  if (GameUtils::InSceneMap())
    if (UIMap* map = UIMap::Instance()) map->CheckShowIconNoti();
}

bool AchievementManager::HasCompleteItem() {
  const auto& rows = database();
  if (!rows) return false;
  return std::any_of(rows->begin(), rows->end(), [](const AchievementData& row) { return row.percentDone >= 1; });
}

std::optional<GameRewardItem> AchievementManager::ClaimStep(const AchievementData& data, int step, bool doubled) {
  if (Store().GetModel(data.id)->cls != step || !StepGoal(data, step)) return std::nullopt;
  std::optional<GameRewardItem> paid;
  if (data.rewards && step < static_cast<int>(data.rewards->size())) {
    // Cloned so that doubling leaves the table's amount as it is.
    paid = (*data.rewards)[step].Clone();
    if (doubled) paid->number *= 2;
    AnalyticsParams analytics;
    analytics.insert_or_assign("change_type", doubled ? "ACHIEVEMENT_CLAIM_X2" : "ACHIEVEMENT_CLAIM");
    analytics.insert_or_assign("location", "Map");
    analytics.insert_or_assign("detail", data.id);
    GameUtils::SaveGameRewardItem(*paid, true, &analytics);
  } else {
    LogManager::LogError("Achievement " + std::to_string(data.id) + " has no reward for step " +
                         std::to_string(step + 1) + ": the step closes without one");
  }
  // The step moves on before the two corrections below, because both read the new `cls`: the first
  // to pick the level to count, the second to find the goal just paid.
  Store().SetClaimStep(data.id, step + 1, false);
  if (data.type == AchievementType::CountUpgrade) CheckUpgradeByHotel(data.hotelId);
  if (data.id == kWinStreak) ClickClaimWinlevelArrow();
  return paid;
}
