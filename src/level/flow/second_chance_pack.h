#pragma once

#include <optional>

#include "foundation/tables/table_second_chance.h"
#include "level/data/game_previous_state.h"

namespace GamePlay {

// The reward pack offered for a loss: the first pack listing the reason,
// entry min(offers made before, count - 1) of its rewards. Nothing when no
// pack lists the reason or the pack has no entry.
std::optional<RewardPackData> ChooseSecondChancePack(const SecondChanceConfig& config, GamePreviousState reason,
                                                     int offersBefore);

}  // namespace GamePlay
