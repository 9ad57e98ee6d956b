#pragma once

#include <map>
#include <optional>

#include "foundation/singleton/singleton_persistent.h"
#include "foundation/tables/general_data.h"
#include "foundation/tables/time_config.h"
#include "level/data/level_data.h"
#include "platform/engine/run_static.h"

namespace GamePlay {

// The gameplay data: the general tuning for the run, the authored levels of
// the current hotel (kept until the hotel changes) and the timing of the
// level last prepared.
class GamePlayDataManager : public SingletonPersistent<GamePlayDataManager> {
 public:
  // The general tuning; a new record until GetGeneralData has run.
  static inline engine::RunStatic<GeneralData> generalData;
  // The timing of the level last taken by GetLevelData; the running level's guests read it.
  static inline engine::RunStatic<TimeConfig> timeConfig;

  // Reads the general data: the downloaded copy when one is installed, else
  // the built-in one. A downloaded copy that cannot be read is logged in one
  // line and the built-in copy is used, so a damaged download does not stop
  // every start; a built-in copy that cannot be read raises, leaving the
  // record as it was.
  static void GetGeneralData();

  // Loads the level file of GamePlayManager::currentHotel into allLevelData
  // (the downloaded "DataFile.json" when the hotel's content is installed,
  // else the built-in "DataFile"), replacing what was there. Every record is
  // bounds-checked first. A downloaded copy that cannot be read, deciphered,
  // parsed or checked is logged in one line and the built-in copy is used;
  // when no usable copy exists the cache stays empty, one line is logged and
  // false is returned, so callers keep the map usable.
  bool ParseLevelData();
  // A copy of level `level` of the current hotel, levels past the last
  // authored one generated from the replay table; sets timeConfig for it
  // (a default record when the level names no known timing set). Nothing,
  // logged, when the level has no record.
  std::optional<LevelData> GetLevelData(int level);
  std::optional<LevelData> CreatLevelReplay(int level);
  void ClearCache() { allLevelData.clear(); }

  std::map<int, LevelData> allLevelData;
  int parsedHotel = 0;  // the hotel of the last ParseLevelData, 0 before any
};

}  // namespace GamePlay
