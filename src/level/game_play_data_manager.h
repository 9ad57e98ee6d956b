#pragma once

#include "foundation/singleton/singleton_persistent.h"

namespace GamePlay {

// The level records of the current hotel. Minimal until the level data
// lands: reading the current hotel's level file only notes the hotel.
class GamePlayDataManager : public SingletonPersistent<GamePlayDataManager> {
 public:
  void ParseLevelData();

  int parsedHotel = 0;  // the hotel of the last ParseLevelData, 0 before any
  int parseCalls = 0;
};

}  // namespace GamePlay
