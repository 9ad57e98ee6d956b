#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

namespace GamePlay {

// An order template: for each step position of the floor, the counts of its
// sub-orders (one count: the first sub-order once; several: each sub-order
// as often as its count; none: the step is skipped).
using OrderTemplate = std::vector<std::vector<int>>;

// One level of a hotel as its level file describes it; the same record holds
// the running counters of the level in play (GamePlayManager::dataCount),
// where `num_cus` counts the guests created, the goal fields what was earned
// and the three `no_` fields the misses. Every field is optional in the file.
// A copy is independent, order templates included.
struct LevelData {
  int region = 0;    // carried
  int location = 0;  // carried
  int chapter = 0;   // carried
  std::optional<std::string> director_name;
  int num_cus = 0;     // guests of the level
  int time_limit = 0;  // seconds on the clock
  int gold = 0;        // goals; the first of match_keys, smiles, likes, gold above 0 counts, else keys
  int likes = 0;
  int smiles = 0;
  int keys = 0;
  int match_keys = 0;
  int no_expire = 0;                      // 1: an expired order ends the level
  int no_banished = 0;                    // 1: a guest leaving without a room ends the level
  int no_trash = 0;                       // 1: throwing an item away ends the level
  std::string time_config = "normal";     // timing set of the general data
  int is_hard = 0;                        // carried
  std::vector<OrderTemplate> orders;      // one per ordinary guest, drawn at random
  std::vector<OrderTemplate> tut_orders;  // scripted guests of the tutorial, by index

  LevelData Clone() const { return *this; }

  JSON_FIELDS_BEGIN(LevelData)
  JSON_FIELD(region)
  JSON_FIELD(location)
  JSON_FIELD(chapter)
  JSON_FIELD(director_name)
  JSON_FIELD(num_cus)
  JSON_FIELD(time_limit)
  JSON_FIELD(gold)
  JSON_FIELD(likes)
  JSON_FIELD(smiles)
  JSON_FIELD(keys)
  JSON_FIELD(match_keys)
  JSON_FIELD(no_expire)
  JSON_FIELD(no_banished)
  JSON_FIELD(no_trash)
  JSON_FIELD(time_config)
  JSON_FIELD(is_hard)
  JSON_FIELD(orders)
  JSON_FIELD(tut_orders)
  JSON_FIELDS_END
};

}  // namespace GamePlay
