#pragma once

// The names of the game's three scenes.
struct SCENE_NAME {
  static constexpr const char* DOWNLOAD_DATA = "DownloadData";
  static constexpr const char* MAP = "Map";
  static constexpr const char* GAMEPLAY = "GamePlay";
};
