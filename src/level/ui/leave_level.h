#pragma once

namespace GamePlay {

// The level in play (held by its result or a popup) resumed and reset.
void ResetLevelInPlay();
// The map, behind the loading popup.
void LoadMap();

}  // namespace GamePlay
