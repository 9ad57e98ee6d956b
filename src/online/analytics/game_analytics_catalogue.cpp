/*
 * Builds the parameter sets that several events share, so their names and order are kept in one
 * place. Two functions add to a caller's dictionary and two return a new one; none of them sends
 * anything. The level result set reuses the booster set.
 */
#include "online/analytics/game_analytics_catalogue.h"

#include <charconv>

#include "online/analytics/game_analytics.h"

namespace GameAnalytics {

namespace {
// The shortest text that reads back as the same float ("5.98", "5").
std::string FloatText(float v) {
  // The shortest form of a float fits easily in 32 characters, so the error code is not checked.
  // No terminating zero is written; the end pointer gives the length.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}
}  // namespace

void AddCurrencyParams(AnalyticsParams& params, int valueChange, int valueAfter, int valueBefore,
                       std::optional<int> hotelId) {
  params.insert_or_assign("level", GetLevelFormat());
  params.insert_or_assign("value_change", valueChange);
  params.insert_or_assign("value_after", valueAfter);
  params.insert_or_assign("value_before", valueBefore);
  // Without an id nothing is removed: a "hotel_id" the caller already put in stays.
  if (hotelId) params.insert_or_assign("hotel_id", *hotelId);
  params.insert_or_assign("step", GetListPopupParams());
}

void AddBoosterParams(AnalyticsParams& params, bool doubleIncome, bool superStaff, bool superMachines) {
  // Flags travel as the integers 1 and 0.
  params.insert_or_assign("boost_x2_coin", doubleIncome ? 1 : 0);
  params.insert_or_assign("flash_speed", superStaff ? 1 : 0);
  params.insert_or_assign("supper_staff", superMachines ? 1 : 0);
}

AnalyticsParams LevelResultParams(const LevelResultValues& v, LevelEnd end, const std::string& loseBy) {
  AnalyticsParams p{{"goal_coin", v.goalCoin},     {"goal_like", v.goalLike},          {"goal_key", v.goalKey},
                    {"goal_smile", v.goalSmile},   {"goal_match_key", v.goalMatchKey}, {"lv_trash", v.noTrash},
                    {"lv_banished", v.noBanished}, {"lv_expire", v.noExpire}};
  // The coin entry keeps this position for every ending; only its name changes.
  p.insert_or_assign(end == LevelEnd::Win ? "coin_total" : "coin_earn", v.coins);
  p.insert_or_assign("like", v.like);
  p.insert_or_assign("smile", v.smile);
  p.insert_or_assign("match_key", v.matchKey);
  p.insert_or_assign("key", v.key);
  p.insert_or_assign("buy_nsc", v.secondChancesBought);
  p.insert_or_assign("music_show", v.rocketsUsed);
  p.insert_or_assign("magic_wand", v.geniesUsed);
  AddBoosterParams(p, v.doubleIncome, v.superStaff, v.superMachines);
  // For a win or a return to the map, `loseBy` is ignored.
  if (end == LevelEnd::Lose) p.insert_or_assign("lose_by", loseBy);
  return p;
}

AnalyticsParams PackTotalParams(float totalSpent, int totalIap) {
  // 5.98 spent on 2 packs gives "5.98" and "2".
  return {{"total_spent", FloatText(totalSpent)}, {"total_iap", std::to_string(totalIap)}};
}

}  // namespace GameAnalytics
