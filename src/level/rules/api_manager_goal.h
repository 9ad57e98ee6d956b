#pragma once

#include <string>

#include "foundation/tables/unlock_data.h"
#include "level/data/level_data.h"

// The goal rules of a level. A level has one goal counter, found by a fixed
// priority; the value, the score, the icon and the sentence each keep their
// own order, as the screens and the result expect.
namespace GamePlay::APIManager {

// The first of match_keys, smiles, likes, gold above 0; else keys (0 when negative).
int GetLevelGoal(const LevelData& level);
// The running counter of the goal's kind (chosen on the level record), 0 without a goal.
int GetGameScore(const LevelData& level, const LevelData& counters);
// "match_key", "smile", "like", "coin" + current hotel, "key" (the first >= 1 of that order), or "".
std::string GetIconGoal(const LevelData& level);
// "goal_match_key", "goal_coin", "goal_key", "goal_smile", "goal_like" (the first > 0 of that order), or "".
std::string GetTextGoalLevel(const LevelData& level);

bool IsLevelTrash(const LevelData& level);
bool IsLevelMissKey(const LevelData& level);
bool IsLevelMissOrder(const LevelData& level);
bool IsLevelCoin(const LevelData& level);
bool IsLevelLike(const LevelData& level);
bool IsLevelSmile(const LevelData& level);
// `currentLevel` >= the rule's level.
bool IsUnlockFeature(int currentLevel, const UnlockData& unlock);

}  // namespace GamePlay::APIManager
