#pragma once

#include <string>

#include "foundation/analytics/analytics_value.h"

// The static wrapper through which every subsystem reports to analytics:
// each event goes to the analytics facade and, by name, to the attribution
// mapping. Level codes come from the level in play.
namespace GameAnalytics {

inline constexpr const char* track_location = "location";
inline constexpr const char* track_detail = "detail";
inline constexpr const char* track_des = "des";
inline constexpr const char* track_change_type = "change_type";

// Only a present, non-empty dictionary sends anything; the facade adds
// "is_test" to it.
void TrackEvent(const std::string& eventName, AnalyticsParams* anayticDatas);
void TrackEvent(const std::string& eventName);
// The plain level event: region, hotel, level and level_format are set in
// the caller's dictionary (or a new one).
void TrackEventGamePlayOld(const std::string& eventName, AnalyticsParams* anayticDatas = nullptr);
// The coded level event "LVL" + GetLevelFormatNew() + code, sent only in
// hotel 1 up to level 15.
void TrackEventGamePlay(const std::string& nameCode, AnalyticsParams* anayticDatas = nullptr);

// Region, hotel and level of the level in play: "001_001_007" ...
std::string GetLevelFormat();
// ... and "01_01_0007".
std::string GetLevelFormatNew();
// Zero fills that put their prefix before the unchanged decimal text, so a
// negative number keeps its sign after the zeros.
std::string GetNumberFormat(int n);       // three places
std::string GetNumberFormatShort(int n);  // two places
std::string GetNumberFormatLong(int n);   // four places

// "GamePlay" in the level scene, else "Map".
std::string GetTrackingLocation();
// "Pur" + the whole money spent when above 0, else "Free".
std::string GetUserType();
// The "step" parameter of every currency event.
std::string GetListPopupParams();

// "ADS_COUNT" + 1, then the user property "TOTAL_ADS".
void SetCountAds();
void SetLastLevelPlayed();
void SetTotalStar();
void SetLastLevelWin();
void SetLastLevelLose();
void SetUserPropery(const std::string& name, const std::string& value);

}  // namespace GameAnalytics
