#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/analytics/analytics_value.h"
#include "foundation/rewards/game_reward_item.h"
#include "foundation/rewards/hotel_email_data.h"

namespace GameUtils {

// Adds one reward: coins to `hotel_id` (the newest unlocked hotel for -1),
// gems, boosters (earned), or unlimited-lives seconds; other kinds nothing.
void SaveGameRewardItem(const GameRewardItem& gameRewardItem, bool raiseEvent, AnalyticsParams* analytic = nullptr);
// Each in order, all with the same flag and the same dictionary.
void SaveListGameRewardItem(const std::vector<GameRewardItem>& list, bool raiseEvent,
                            AnalyticsParams* analytic = nullptr);
// Forces one stored value (server mail); a number below 0 is skipped and a
// coin value goes to `hotel_id` as it is. The gem event always fires.
void SaveForceGameReward(const GameRewardItem& gameRewardItem, bool raiseEvent, AnalyticsParams* analytic = nullptr);
// Each in order, with events and no dictionary; nothing for a missing list.
void SaveForceListGameRewardData(const std::optional<std::vector<GameRewardItem>>& list);
// Forces hotel states (no events, no analytics), then moves to the newest
// playable hotel, reloads its floor, resources and levels, and announces the
// hotel with region 0. Nothing for a missing or empty list.
void SaveForceHotelData(const std::optional<std::vector<HotelEmailData>>& list);
// The common-atlas sprite of a reward in the daily bonus and the shop.
std::string GetRewardIcon(const GameRewardItem& gw);

}  // namespace GameUtils
