/*
 * Routes game events to two receivers: the analytics facade first, then the attribution mapping,
 * which gets the same dictionary. Level events pass through one helper that stamps the current
 * region, hotel and level before sending, while the coded ones first pass a hotel and level filter
 * and build their name from the zero-filled level code. User properties go to the facade alone.
 * Dictionaries are changed in place, so a caller that reuses one sends the entries left by the
 * earlier call as well.
 */
#include "online/analytics/game_analytics.h"

#include <cmath>

#include "foundation/data/data_manager.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/game_utils_misc.h"
#include "level/game_play_manager.h"
#include "online/analytics/adjust_controller.h"
#include "online/analytics/firebase_controller.h"
#include "platform/json/writer.h"

namespace GameAnalytics {

namespace {
using GamePlay::GamePlayManager;

// Builds the log text by visiting each value's stored type: int and double become JSON numbers,
// and whatever else the value holds is written as a string.
std::string ParamsJson(const AnalyticsParams& params) {
  json::Writer w;
  w.BeginObject();
  for (const auto& [name, value] : params) {
    w.Key(name);
    std::visit(
        [&w](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int>) {
            w.Int(v);
          } else if constexpr (std::is_same_v<V, double>) {
            w.Double(v);
          } else {
            w.String(v);
          }
        },
        value.value());
  }
  w.EndObject();
  return w.take();
}

// Entries of these names that the caller set are overwritten, so the level in play wins.
void SetLevelEntries(AnalyticsParams& params) {
  params.insert_or_assign("region", *GamePlayManager::currentRegion);
  params.insert_or_assign("hotel", *GamePlayManager::currentHotel);
  params.insert_or_assign("level", *GamePlayManager::currentLevel);
  params.insert_or_assign("level_format", GetLevelFormat());
}

// A null dictionary is replaced by a local one that lives until both sends return. The facade must
// stay first: it adds "is_test", which the attribution call then finds in the same dictionary.
void SendLevelEvent(const std::string& eventName, AnalyticsParams* anayticDatas) {
  AnalyticsParams own;
  AnalyticsParams& params = anayticDatas ? *anayticDatas : own;
  SetLevelEntries(params);
  FirebaseController::Instance()->TrackEvent(eventName, params);
  AdjustController::TrackingAutoEvent(eventName, &params);
}
}  // namespace

void TrackEvent(const std::string& eventName, AnalyticsParams* anayticDatas) {
  // Tested before the facade adds its own entry, since afterwards the dictionary would no longer
  // be empty.
  if (!anayticDatas || anayticDatas->empty()) return;
  FirebaseController::Instance()->TrackEvent(eventName, *anayticDatas);
  AdjustController::TrackingAutoEvent(eventName, anayticDatas);
  DebugUtils::LogError("TrackEvent :" + ParamsJson(*anayticDatas));
}

void TrackEvent(const std::string& eventName) {
  FirebaseController::Instance()->TrackEvent(eventName);
  AdjustController::TrackingAutoEvent(eventName, nullptr);
}

void TrackEventGamePlayOld(const std::string& eventName, AnalyticsParams* anayticDatas) {
  SendLevelEvent(eventName, anayticDatas);
}

void TrackEventGamePlay(const std::string& nameCode, AnalyticsParams* anayticDatas) {
  // Hotel 1 level 15 still passes; level 16 or hotel 2 returns with the caller's dictionary
  // untouched. The region is not tested.
  if (*GamePlayManager::currentHotel != 1 || *GamePlayManager::currentLevel > 15) return;
  // Region 1, hotel 1, level 7 with code "W" gives "LVL01_01_0007W".
  SendLevelEvent("LVL" + GetLevelFormatNew() + nameCode, anayticDatas);
}

// 7 gives "007", 42 gives "042" and 1234 stays "1234": longer numbers are not cut. A negative
// takes the first branch, so -5 gives "00-5".
std::string GetNumberFormat(int n) {
  if (n <= 9) return "00" + std::to_string(n);
  if (n <= 99) return "0" + std::to_string(n);
  return std::to_string(n);
}

std::string GetNumberFormatShort(int n) {
  if (n <= 9) return "0" + std::to_string(n);
  return std::to_string(n);
}

std::string GetNumberFormatLong(int n) {
  if (n <= 9) return "000" + std::to_string(n);
  if (n <= 99) return "00" + std::to_string(n);
  if (n <= 999) return "0" + std::to_string(n);
  return std::to_string(n);
}

std::string GetLevelFormat() {
  return GetNumberFormat(*GamePlayManager::currentRegion) + "_" + GetNumberFormat(*GamePlayManager::currentHotel) +
         "_" + GetNumberFormat(*GamePlayManager::currentLevel);
}

std::string GetLevelFormatNew() {
  return GetNumberFormatShort(*GamePlayManager::currentRegion) + "_" +
         GetNumberFormatShort(*GamePlayManager::currentHotel) + "_" +
         GetNumberFormatLong(*GamePlayManager::currentLevel);
}

std::string GetTrackingLocation() { return GameUtils::InSceneGamePlay() ? "GamePlay" : "Map"; }

std::string GetUserType() {
  float spent = DataManager::Get()->currency.TotalMoneySpent();
  // The fraction is cut, not rounded: 5.98 gives "Pur5", and 0.5 gives "Pur0" rather than "Free".
  if (spent > 0) return "Pur" + std::to_string(static_cast<long long>(std::trunc(spent)));
  return "Free";
}

std::string GetListPopupParams() { return "[]"; }

void SetCountAds() {
  int count = PreferencesManager::GetInt("ADS_COUNT", 0) + 1;
  // The count is stored before it is reported, so when the facade drops the property the next call
  // still sends the right total.
  PreferencesManager::SetInt("ADS_COUNT", count);
  SetUserPropery("TOTAL_ADS", std::to_string(count));
}

// The level code is read at the moment of the call, so call this before the current level moves
// on.
void SetLastLevelPlayed() { SetUserPropery("LAST_LEVEL_PLAYED", GetLevelFormat()); }
void SetTotalStar() { SetUserPropery("TOTAL_STAR", GetLevelFormat()); }
void SetLastLevelWin() { SetUserPropery("LAST_LEVEL_WIN", GetLevelFormat()); }
void SetLastLevelLose() { SetUserPropery("LAST_LEVEL_LOSE", GetLevelFormat()); }

void SetUserPropery(const std::string& name, const std::string& value) {
  FirebaseController::Instance()->SetUserProperty(name, value);
}

}  // namespace GameAnalytics
