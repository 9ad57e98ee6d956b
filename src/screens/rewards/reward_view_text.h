#pragma once

#include <memory>
#include <string>

#include "foundation/rewards/game_reward_item.h"
#include "platform/graphics/sprite.h"

// What every reward view writes and shows for a reward.
namespace RewardViewText {

// The kind's prefix and the number; unlimited lives as a time text.
std::string CountText(const GameRewardItem& item);
// The common-atlas sprite named by the reward's icon name, or nothing.
std::shared_ptr<const engine::Sprite> Icon(const GameRewardItem& item);

}  // namespace RewardViewText
