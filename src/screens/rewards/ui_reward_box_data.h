#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"

// What the reward box shows and credits.
struct UIRewardBoxData {
  int numRewardInRow = 10;              // columns of the reward grid
  std::vector<GameRewardItem> rewards;  // in display order
  std::function<void()> onClaim;        // after the claim, just before the box goes
  int sortingOrder = -1;                // not read by the box
  std::string sortingLayer = "UILayer";
  int hotelId = -1;  // whose coins the top bar shows: -1 the current hotel, -2 the newest unlocked
  std::optional<std::string> headerText1;  // shown as given (callers pass localised text)
  std::optional<std::string> headerText2;
};
