#pragma once

#include "foundation/analytics/analytics_value.h"
#include "screens/rewards/ui_reward_box_data.h"

namespace UIUtils {

inline constexpr const char* kRewardBoxPath = "Prefabs/GiftBox/UIGiftBox";

// Opens the reward box on the popup canvas (not a popup: the popup table
// does not hold it). A missing template logs one line, grants nothing and
// answers false.
bool CreatRewardBox(const UIRewardBoxData& boxData, const AnalyticsParams& analytic);

}  // namespace UIUtils
