#pragma once

namespace GamePlay {

// Saves the outcome of a level.
class LevelManager {
 public:
  // The hotel's stored level becomes the level won; the rating prompt's
  // play counter rises; the upgrade suggestion's loss counter resets.
  static void OnGameWin(int region, int hotel, int level);
  // One life spent; the loss counter rises.
  static void OnGameLose(int region, int hotel, int level);
  // The hotel's stored level + 1 for a hotel of the map table that has won a level; else 1.
  static int GetNextLevelPlay(int hotelId);
};

}  // namespace GamePlay
