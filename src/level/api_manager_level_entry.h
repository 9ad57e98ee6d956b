#pragma once

#include "foundation/currency/boost_type.h"
#include "level/data/using_boost_data.h"

namespace GamePlay::APIManager {

// Enters level `level` of the current hotel (whose level records the caller
// has loaded): the level is prepared, "GamePlay" loads behind the loading
// popup and is released once the guest pool is ready; the level starts as
// the scene activates. A level without a record is logged and not entered,
// so the caller's screen stays usable.
void LoadToGameplay(int level);
// The very first start: level 1 of hotel 1, its atlases and level records
// loaded first. Raises when hotel 1 has no usable level 1, so the start-up
// reports it.
void LoadToGameplayFirstTime();
// The boosters chosen for the next level replace GamePlayManager::boostData.
void UsingBoost(const UsingBoostData& data);
// The buy-booster popup during a level: the level pauses (without the pause
// popup) until the popup closes.
void OpenPopupBuyBoost(BoostType type);

}  // namespace GamePlay::APIManager
