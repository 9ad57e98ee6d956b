#pragma once

#include <optional>
#include <vector>

#include "foundation/rewards/game_reward_item.h"

// A list of rewards; the list is nothing until a text gives one.
struct GameRewards {
  std::optional<std::vector<GameRewardItem>> rewards;

  JSON_FIELDS_BEGIN(GameRewards)
  JSON_FIELD(rewards)
  JSON_FIELDS_END
};
