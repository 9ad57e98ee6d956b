#pragma once

// Where an analytics event happened; the member name is the "location"
// parameter.
enum class TrackingLocation { Map = 0, GamePlay = 1 };

inline const char* EnumName(TrackingLocation location) {
  return location == TrackingLocation::GamePlay ? "GamePlay" : "Map";
}
