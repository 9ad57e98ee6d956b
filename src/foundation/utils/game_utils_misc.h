#pragma once

#include <string>

namespace GameUtils {

// The active scene is "Map", "GamePlay" or "DownloadData" (case-sensitive).
bool InSceneMap();
bool InSceneGamePlay();
bool InSceneDownloadData();

// The reachability test of InternetManager.
bool HasInternet();

// Removes every UTF-16 unit of category Other (surrogate halves included, so
// any character beyond the basic plane goes) or Other Symbol, and U+20E3.
std::string RemoveEmoji(const std::string& text);

// The screen is closer to square than 1.65 : 1 (long side over short side
// below 1.65, in single precision): a tablet rather than a phone.
bool IsScreenIpad();

}  // namespace GameUtils
