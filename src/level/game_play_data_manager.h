#pragma once

#include "foundation/singleton/singleton_persistent.h"
#include "foundation/tables/general_data.h"
#include "platform/engine/run_static.h"

namespace GamePlay {

// The gameplay data: the general tuning for the run, and the level records
// of the current hotel (minimal until the level data lands: reading the
// level file only notes the hotel).
class GamePlayDataManager : public SingletonPersistent<GamePlayDataManager> {
 public:
  // The general tuning; a new record until GetGeneralData has run.
  static inline engine::RunStatic<GeneralData> generalData;

  // Reads the general data: the downloaded copy when one is installed, else
  // the built-in one. A downloaded copy that cannot be read is logged in one
  // line and the built-in copy is used, so a damaged download does not stop
  // every start; a built-in copy that cannot be read raises, leaving the
  // record as it was.
  static void GetGeneralData();

  void ParseLevelData();

  int parsedHotel = 0;  // the hotel of the last ParseLevelData, 0 before any
  int parseCalls = 0;
};

}  // namespace GamePlay
