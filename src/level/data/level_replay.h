#pragma once

#include <optional>

#include "foundation/tables/table_replay.h"
#include "foundation/tables/time_config.h"
#include "level/data/level_data.h"

namespace GamePlay {

// The authored level that level `level` (past the last one, `total`)
// replays: total + 1 replays `start`, then start + 1 ... total, then the
// cycle begins again at `start`. Nothing when `start` is not in 1..total.
std::optional<int> ReplaySourceLevel(int level, int total, int start);
// The first stage of the row covering `level`, or nothing.
const StageReplayData* FindReplayStage(const ReplayLevelData& row, int level);
// Makes a copy of the source level harder by its stage: more forbidden
// misses, a shorter arrival interval (never below 1 s, bounds never
// inverted) and a shorter happy phase. `timing` is the level's own copy.
void ApplyReplayStage(const StageReplayData& stage, LevelData& level, TimeConfig& timing);

}  // namespace GamePlay
