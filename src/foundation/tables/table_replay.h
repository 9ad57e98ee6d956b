#pragma once

#include <vector>

#include "foundation/tables/table_base.h"

// One difficulty stage of the replay levels: levels levelFrom to levelTo
// (inclusive) of the stage's kind, with its timing cuts.
struct StageReplayData {
  int stage = 0;  // 1, 2 or 3
  int levelFrom = 0;
  int levelTo = 0;
  int minusTimeInitCus = 0;  // seconds off both bounds of the guest arrival interval
  int minusTimeHappy = 0;    // seconds off the happy phase of room and food orders

  JSON_FIELDS_BEGIN(StageReplayData)
  JSON_FIELD(stage)
  JSON_FIELD(levelFrom)
  JSON_FIELD(levelTo)
  JSON_FIELD(minusTimeInitCus)
  JSON_FIELD(minusTimeHappy)
  JSON_FIELDS_END
};

// How a hotel's levels past its last authored one are built: the cycle
// replays authored levels from `startLevelData` on.
struct ReplayLevelData {
  int startLevelData = 0;
  std::vector<StageReplayData> stageData;  // the first stage holding the level applies

  JSON_FIELDS_BEGIN(ReplayLevelData)
  JSON_FIELD(startLevelData)
  JSON_FIELD(stageData)
  JSON_FIELDS_END
};

// "table_replay.json", an array: row 0 serves hotel 1, row 1 every other hotel.
class TableReplay : public TableReaders<TableReplay> {
 public:
  static constexpr const char* TABLE_NAME = "table_replay.json";

  std::vector<ReplayLevelData> datas;
  static constexpr std::vector<ReplayLevelData> TableReplay::*ROWS = &TableReplay::datas;
};
