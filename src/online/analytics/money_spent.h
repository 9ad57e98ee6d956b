#pragma once

namespace GameAnalytics {

// The player's total money spent on packs, from the currency item.
float TotalMoneySpent();

}  // namespace GameAnalytics
