/*
 * Turns level records into lists of readable problems without changing them or stopping at the
 * first fault, so one run reports as much as it can. CheckLevelData tests a record on its own, and
 * CheckLevelFile repeats that for a whole map, prefixing the level number. CheckOrderTemplates
 * additionally needs the floor's step positions, and CheckLevelAuthoring holds the stricter rules
 * for authored content. An empty result means that particular check passed; none of them calls on
 * the other two groups.
 */
#include "level/data/level_data_check.h"

#include <string>

namespace GamePlay {

namespace {

// Both bounds are allowed values: with 0..200, 200 passes and 201 is reported.
void CheckRange(std::vector<std::string>& problems, const char* field, int value, int min, int max) {
  if (value < min || value > max)
    problems.push_back(std::string(field) + ": " + std::to_string(value) + " is outside " + std::to_string(min) + ".." +
                       std::to_string(max));
}

// Looks only at sizes and count values, so it works before any floor is known. An oversized list
// is reported and still walked, so faults inside it show up too.
void CheckTemplates(std::vector<std::string>& problems, const char* field, const std::vector<OrderTemplate>& list) {
  if (static_cast<int>(list.size()) > LevelLimits::kMaxTemplates)
    problems.push_back(std::string(field) + ": more than " + std::to_string(LevelLimits::kMaxTemplates) + " templates");
  for (size_t t = 0; t < list.size(); ++t) {
    const std::string where = std::string(field) + "[" + std::to_string(t) + "]";
    if (static_cast<int>(list[t].size()) > LevelLimits::kMaxSteps)
      problems.push_back(where + ": more than " + std::to_string(LevelLimits::kMaxSteps) + " steps");
    for (size_t s = 0; s < list[t].size(); ++s) {
      const std::vector<int>& counts = list[t][s];
      if (static_cast<int>(counts.size()) > LevelLimits::kMaxSubOrders)
        problems.push_back(where + "[" + std::to_string(s) + "]: more than " +
                           std::to_string(LevelLimits::kMaxSubOrders) + " counts");
      for (int count : counts)
        if (count < 0 || count > LevelLimits::kMaxCount) {
          problems.push_back(where + "[" + std::to_string(s) + "]: count " + std::to_string(count) + " is outside 0.." +
                             std::to_string(LevelLimits::kMaxCount));
          // One message per step position is enough: for counts 25, 3, 30 only the 25 is named,
          // and the next position is then checked.
          break;
        }
    }
  }
}

// Compares the templates' shape with the floor. Extra positions give one message for the whole
// template, and the loop then stays within the positions both sides have, which keeps steps[s] in
// range.
void CheckAgainstSteps(std::vector<std::string>& problems, const char* field, const std::vector<OrderTemplate>& list,
                       const std::vector<StepDefine>& steps) {
  for (size_t t = 0; t < list.size(); ++t) {
    const std::string where = std::string(field) + "[" + std::to_string(t) + "]";
    if (list[t].size() > steps.size())
      problems.push_back(where + ": " + std::to_string(list[t].size()) + " step positions, the floor has " +
                         std::to_string(steps.size()));
    for (size_t s = 0; s < list[t].size() && s < steps.size(); ++s) {
      const size_t counts = list[t][s].size();
      const size_t subOrders = steps[s].subOrder.size();
      // A position with 3 sub-orders accepts no counts (skipped), 1 count or 3 counts, while 2 or
      // 4 are reported. A position without sub-orders accepts only an empty list.
      if ((counts >= 1 && subOrders == 0) || (counts > 1 && counts != subOrders))
        problems.push_back(where + "[" + std::to_string(s) + "]: " + std::to_string(counts) +
                           " counts for a position with " + std::to_string(subOrders) + " sub-orders");
    }
  }
}

}  // namespace

std::vector<std::string> CheckLevelData(const LevelData& level, const GeneralData& general) {
  std::vector<std::string> problems;
  CheckRange(problems, "num_cus", level.num_cus, 0, LevelLimits::kMaxGuests);
  // The lower bound is 1 here, so a record whose file leaves time_limit out keeps the default 0
  // and is reported.
  CheckRange(problems, "time_limit", level.time_limit, 1, LevelLimits::kMaxTimeLimit);
  CheckRange(problems, "gold", level.gold, 0, LevelLimits::kMaxGoal);
  CheckRange(problems, "likes", level.likes, 0, LevelLimits::kMaxGoal);
  CheckRange(problems, "smiles", level.smiles, 0, LevelLimits::kMaxGoal);
  // Keys may also be -1; CountGoalCounters takes that, like 0, as no goal.
  CheckRange(problems, "keys", level.keys, -1, LevelLimits::kMaxGoal);
  CheckRange(problems, "match_keys", level.match_keys, 0, LevelLimits::kMaxGoal);
  CheckRange(problems, "no_expire", level.no_expire, 0, 1);
  CheckRange(problems, "no_banished", level.no_banished, 0, 1);
  CheckRange(problems, "no_trash", level.no_trash, 0, 1);
  // A record that leaves time_config out carries "normal", so that name must exist as soon as the
  // general data lists any timing set.
  if (!general.configType.empty() && !general.configType.count(level.time_config))
    problems.push_back("time_config: \"" + level.time_config + "\" is no timing set of the general data");
  CheckTemplates(problems, "orders", level.orders);
  CheckTemplates(problems, "tut_orders", level.tut_orders);
  return problems;
}

std::vector<std::string> CheckLevelFile(const std::map<int, LevelData>& levels, const GeneralData& general) {
  std::vector<std::string> problems;
  for (const auto& [number, level] : levels) {
    const std::string where = "level " + std::to_string(number) + ": ";
    // A bad number does not spare the record its own check: level 0 with a negative gold yields
    // two messages, both starting "level 0: ".
    if (number < 1) problems.push_back(where + "level numbers start at 1");
    for (const std::string& p : CheckLevelData(level, general)) problems.push_back(where + p);
  }
  return problems;
}

std::vector<std::string> CheckOrderTemplates(const LevelData& level, const std::vector<StepDefine>& steps) {
  std::vector<std::string> problems;
  CheckAgainstSteps(problems, "orders", level.orders, steps);
  CheckAgainstSteps(problems, "tut_orders", level.tut_orders, steps);
  return problems;
}

std::vector<std::string> CheckLevelAuthoring(const LevelData& level) {
  std::vector<std::string> problems;
  // Gold 500 with likes 10 counts 2 and is reported, as is a record with no goal at all, which
  // counts 0.
  if (CountGoalCounters(level) != 1) problems.push_back("not exactly one goal counter above 0");
  if (level.num_cus > 0 && level.orders.empty()) problems.push_back("orders: none for a level with guests");
  // Walks both lists through pointers, so the templates are not copied.
  for (const std::vector<OrderTemplate>* list : {&level.orders, &level.tut_orders})
    for (size_t t = 0; t < list->size(); ++t)
      if ((*list)[t].empty()) problems.push_back("a template without steps");
  return problems;
}

int CountGoalCounters(const LevelData& level) {
  int n = 0;
  for (int goal : {level.gold, level.likes, level.smiles, level.keys, level.match_keys})
    if (goal > 0) ++n;
  return n;
}

}  // namespace GamePlay
