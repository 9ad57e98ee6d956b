#pragma once

#include <string>

#include "foundation/rewards/game_reward_item.h"

namespace engine {
class Transform;
}

// Creators of small reward effects.
struct EffectUtil {
  static inline const std::string ItemFlySimplePath = "Prefabs/GiftBox/ItemFlySimple";

  // A rising reward label under `parent`, starting at `startPos`. A missing
  // template logs one line and creates nothing.
  static void CreatRewardFlySimple(const GameRewardItem& rewardItem, engine::Transform* parent,
                                   engine::Transform* startPos);
};
