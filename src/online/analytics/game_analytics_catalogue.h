#pragma once

#include <optional>
#include <string>

#include "foundation/analytics/analytics_value.h"

// The game's analytics vocabulary: event names, the codes of the coded level
// events, user properties, and the parameter sets that several senders share,
// each in the order in which it is sent.
namespace GameAnalytics {

namespace Events {
// Level progress (plain events; the coded ones take the codes below).
inline constexpr const char* StartGamePlay = "StartGamePlay";
inline constexpr const char* ClickPlayLevel = "ClickPlayLevel";
inline constexpr const char* GameWin = "GameWin";
inline constexpr const char* GameLose = "GameLose";
inline constexpr const char* BackMap = "BackMap";
inline constexpr const char* RetryGameLose = "RetryGameLose";  // never sent as a coded event
// Currencies.
inline constexpr const char* GemChange = "GemChange";
inline constexpr const char* GemForceSet = "GemForceSet";
inline constexpr const char* CoinChange = "CoinChange";
inline constexpr const char* CoinForceSet = "CoinForceSet";
inline constexpr const char* BoostSpent = "BoostSpent";
inline constexpr const char* BoostEarn = "BoostEarn";
inline constexpr const char* BoostPurchase = "BoostPurchase";
inline constexpr const char* BoostForceSet = "BoostForceSet";
// Rating, without parameters.
inline constexpr const char* ClickRate = "ClickRate";
inline constexpr const char* ClickRateLater = "ClickRateLater";
inline constexpr const char* ClaimRate = "ClaimRate";
// Bought packs: "TOTAL_IAP_" + the number of packs, then TOTAL_MONEY_SPENT.
inline constexpr const char* TOTAL_IAP_ = "TOTAL_IAP_";
inline constexpr const char* TOTAL_MONEY_SPENT = "TOTAL_MONEY_SPENT";
// The double-reward popup closed without watching: placement + this.
inline constexpr const char* CancelSuffix = "Cancel";
}  // namespace Events

// Codes of the coded level events.
namespace LevelCodes {
inline constexpr const char* Play = "P";
inline constexpr const char* Click = "C";
inline constexpr const char* Win = "W";
inline constexpr const char* Lose = "L";
inline constexpr const char* Back = "B";
}  // namespace LevelCodes

namespace UserProperties {
inline constexpr const char* SERVER_USER_ID = "SERVER_USER_ID";
inline constexpr const char* start_version = "start_version";
inline constexpr const char* TOTAL_ADS = "TOTAL_ADS";
inline constexpr const char* LAST_LEVEL_PLAYED = "LAST_LEVEL_PLAYED";
inline constexpr const char* LAST_LEVEL_WIN = "LAST_LEVEL_WIN";
inline constexpr const char* LAST_LEVEL_LOSE = "LAST_LEVEL_LOSE";
inline constexpr const char* TOTAL_STAR = "TOTAL_STAR";
inline constexpr const char* TOTAL_IAP = "TOTAL_IAP";
inline constexpr const char* TOTAL_MONEY_SPENT = "TOTAL_MONEY_SPENT";
}  // namespace UserProperties

// The currency set, added after the caller's entries (entries of the same
// name are replaced in place): level, value_change, value_after,
// value_before, hotel_id (coin events only), step.
void AddCurrencyParams(AnalyticsParams& params, int valueChange, int valueAfter, int valueBefore,
                       std::optional<int> hotelId = std::nullopt);

// The three booster choices of a level: boost_x2_coin, flash_speed, supper_staff.
void AddBoosterParams(AnalyticsParams& params, bool doubleIncome, bool superStaff, bool superMachines);

// The values of a level's result.
struct LevelResultValues {
  int goalCoin = 0, goalLike = 0, goalKey = 0, goalSmile = 0, goalMatchKey = 0;
  int noTrash = 0, noBanished = 0, noExpire = 0;
  int coins = 0;  // the win's coin total, or the coins earned so far
  int like = 0, smile = 0, matchKey = 0, key = 0;
  int secondChancesBought = 0, rocketsUsed = 0, geniesUsed = 0;
  bool doubleIncome = false, superStaff = false, superMachines = false;
};
enum class LevelEnd { Win, Lose, BackMap };

// The level result set in its order; "coin_total" for a win, "coin_earn"
// otherwise, and "lose_by" (the outcome's name) last for a loss.
AnalyticsParams LevelResultParams(const LevelResultValues& values, LevelEnd end, const std::string& loseBy = "");

// total_spent and total_iap, both as text.
AnalyticsParams PackTotalParams(float totalSpent, int totalIap);

}  // namespace GameAnalytics
