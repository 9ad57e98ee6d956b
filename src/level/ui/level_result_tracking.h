#pragma once

#include <string>

#include "foundation/analytics/analytics_value.h"
#include "level/data/level_data.h"
#include "online/analytics/game_analytics_catalogue.h"

namespace GamePlay {

// The result parameters of the level in play, in their order: the record's
// goals and forbidden misses, `coins` (the win's total, else the coins
// earned), the counters `earned`, the level's booster uses and choices, and
// for a loss the reason of its end.
AnalyticsParams LevelResultParams(GameAnalytics::LevelEnd end, int coins, const LevelData& earned);

// The coded level event `code` ("W", "L", "B") and the plain event `eventName` with `params`.
void SendLevelResult(const std::string& code, const std::string& eventName, AnalyticsParams params);

}  // namespace GamePlay
