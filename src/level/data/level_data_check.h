#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/tables/general_data.h"
#include "level/data/level_data.h"
#include "level/floor/step_define.h"

namespace GamePlay {

// Bounds a level record must keep before the game uses it: level files come
// from downloads, so nothing in them may make the level loop, divide by zero
// or index outside its lists.
struct LevelLimits {
  static constexpr int kMaxGuests = 200;
  static constexpr int kMaxTimeLimit = 3600;  // seconds
  static constexpr int kMaxGoal = 1000000;
  static constexpr int kMaxTemplates = 500;
  static constexpr int kMaxSteps = 32;      // step positions of one template
  static constexpr int kMaxSubOrders = 16;  // counts of one step position
  static constexpr int kMaxCount = 20;      // one count
};

// What makes the record unusable, each "<field>: <problem>"; empty when it
// can be played. A `time_config` must name a timing set of `general` unless
// the general data has none.
std::vector<std::string> CheckLevelData(const LevelData& level, const GeneralData& general);
// The same for every record of a level file, each "level <n>: ...";
// level numbers start at 1.
std::vector<std::string> CheckLevelFile(const std::map<int, LevelData>& levels, const GeneralData& general);
// Order templates against the step positions of the hotel's floor: a
// template may not name more positions than the floor has, and a list of
// several counts has one count per sub-order of its position.
std::vector<std::string> CheckOrderTemplates(const LevelData& level, const std::vector<StepDefine>& steps);
// The goal counters of the record above 0 (gold, likes, smiles, keys, match keys).
int CountGoalCounters(const LevelData& level);
// What authored levels keep on top, for the build's check: exactly one goal
// counter, templates for a level with guests, no template without steps.
std::vector<std::string> CheckLevelAuthoring(const LevelData& level);

}  // namespace GamePlay
