#pragma once

#include <optional>
#include <string>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_achievement.h"
#include "platform/json/ordered_map.h"

// The achievement counters, their order and the claim of a step. Scores live
// in the player's "achi" item; the rows come from the achievement table.
// Ids 1 to 8 count fixed actions and write their score even without a table
// row; a per-hotel counter without its row does nothing.
class AchievementManager {
 public:
  // `percentDone` of a row whose open step has no goal above 0: no fraction,
  // below every other value, so it sorts last and never lights the dot.
  static constexpr float kNoProgress = -2;
  // `percentDone` of a row whose steps are all claimed.
  static constexpr float kAllClaimed = -1;

  // The rows in their last sorted order. The table loader sets the table's
  // own list; each sort replaces it with a new list, so a holder of the old
  // one (the open popup) keeps its order.
  static TableAchievement::Rows& database();
  // Servings per food name in the level being played, in first-served order.
  static json::OrderedMap<std::string, int>& dicFoodServe();

  // A won level: coins (2), smiles (1), the win streak (6), then the current
  // hotel's level reached and its counted food.
  static void GameWinEvent(int numCoin, int numSmile);
  // A lost or abandoned level: the win streak keeps only the wins that
  // complete unclaimed steps.
  static void GameLoseEvent();
  static void CountWatchAds();                   // 4; re-sorts on the map
  static void CountUsingBoost(int numBoost);     // 3
  static void AddSpendCoinUpgrade(int numCoin);  // 5; re-sorts on the map
  static void CountPurchase();                   // 7; re-sorts on the map
  static void CountCleanRoom();                  // 8
  // One serving of `foodName` in the level being played.
  static void AddFoodServe(const std::string& foodName);
  // Forgets the level's servings (at every level reset).
  static void ResetCache();
  // The hotel's CountUpgrade score from its upgrades: items owning the open
  // step's level, at the last step items at their highest level (a delivery
  // on its way counts one level lower). Re-sorts on the map.
  static void CheckUpgradeByHotel(int hotelId);

  // Progress of every row, then the rows ordered by it, highest first (ties
  // keep their order). On the map the screen's dot follows.
  static void SortListAchievement();
  // Some row's open step was complete at the last sort.
  static bool HasCompleteItem();

  // The goal the open step `cls` of `data` asks for: `maxItemUpgrade` items
  // for CountUpgrade, else the step's goal; nothing past the last step.
  static std::optional<int> StepGoal(const AchievementData& data, int cls);
  // Pays step `step` of `data` (twice its reward when `doubled`) and opens
  // the next step. Nothing when that step is no longer the open one (it was
  // paid already), so each step pays once however often this comes. A step
  // without a reward in the table pays nothing, logs, and still closes.
  // Returns the reward credited.
  static std::optional<GameRewardItem> ClaimStep(const AchievementData& data, int step, bool doubled);

  // The parts of a won level and of a loss, in the order they run.
  static void CountEarnCoin(int numCoin);
  static void CountAddSmileCus(int numSmile);
  static void CountWinLevelArrow();
  static void CountWinLevelInRest();
  static void CountServeFood();
  static void CheckResetLevelWinArrow();
  // After a claim of the win streak: the wins used by the claimed step go.
  static void ClickClaimWinlevelArrow();
};
