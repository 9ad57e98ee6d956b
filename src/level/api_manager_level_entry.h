#pragma once

namespace GamePlay::APIManager {

// Enters level `level` of the current hotel (whose level records the caller
// has loaded): the level is prepared, "GamePlay" loads behind the loading
// popup and is released once the level is ready; the level starts as the
// scene activates.
void LoadToGameplay(int level);
// The very first start: level 1 of hotel 1, its atlases and level records
// loaded first.
void LoadToGameplayFirstTime();

}  // namespace GamePlay::APIManager
