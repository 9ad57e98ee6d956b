/*
 * Reads a level's goal from its record. The value and the score both go through GoalField and so
 * speak of the same counter, while the icon and the sentence test the counters in their own order.
 * The orders matter only if a record sets several: smiles 5 with gold 100 gives goal 5 and icon
 * "smile", but the sentence "goal_coin".
 */
#include "level/rules/api_manager_goal.h"

#include "level/game_play_manager.h"

namespace GamePlay::APIManager {

namespace {

// The counter field the goal of `level` names, by the goal value's order; nothing without one.
int LevelData::*GoalField(const LevelData& level) {
  // A member pointer is returned instead of a value, so that the field chosen on one record can be
  // read from another.
  for (int LevelData::*field : {&LevelData::match_keys, &LevelData::smiles, &LevelData::likes, &LevelData::gold})
    if (level.*field > 0) return field;
  return level.keys > 0 ? &LevelData::keys : nullptr;
}

}  // namespace

int GetLevelGoal(const LevelData& level) {
  if (int LevelData::*field = GoalField(level)) return level.*field;
  return level.keys < 0 ? 0 : level.keys;
}

int GetGameScore(const LevelData& level, const LevelData& counters) {
  int LevelData::*field = GoalField(level);
  // The level chooses the kind and `counters` supplies the amount: with a goal of 10 likes and 4
  // in `counters`, the score is 4.
  return field ? counters.*field : 0;
}

std::string GetIconGoal(const LevelData& level) {
  if (level.match_keys >= 1) return "match_key";
  if (level.smiles >= 1) return "smile";
  if (level.likes >= 1) return "like";
  // The hotel number is part of the icon name, so hotel 2 gives "coin2".
  if (level.gold >= 1) return "coin" + std::to_string(GamePlayManager::currentHotel.get());
  if (level.keys >= 1) return "key";
  return "";
}

std::string GetTextGoalLevel(const LevelData& level) {
  if (level.match_keys > 0) return "goal_match_key";
  if (level.gold > 0) return "goal_coin";
  if (level.keys > 0) return "goal_key";
  if (level.smiles > 0) return "goal_smile";
  if (level.likes > 0) return "goal_like";
  return "";
}

// These three flags count only at exactly 1; the counter checks after them accept anything above
// 0.
bool IsLevelTrash(const LevelData& level) { return level.no_trash == 1; }
bool IsLevelMissKey(const LevelData& level) { return level.no_banished == 1; }
bool IsLevelMissOrder(const LevelData& level) { return level.no_expire == 1; }
bool IsLevelCoin(const LevelData& level) { return level.gold > 0; }
bool IsLevelLike(const LevelData& level) { return level.likes > 0; }
bool IsLevelSmile(const LevelData& level) { return level.smiles > 0; }
bool IsUnlockFeature(int currentLevel, const UnlockData& unlock) { return currentLevel >= unlock.level; }

}  // namespace GamePlay::APIManager
