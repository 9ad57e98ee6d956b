#pragma once

#include "platform/json/record.h"

// A feature-unlock rule carried by many tables: the feature opens once level
// `level` - 1 of hotel `hotel` is passed and that hotel is unlocked. The
// empty rule names hotel 0, which does not exist, so it is never met.
struct UnlockData {
  int level = 0;
  int region = 0;  // carried, not tested
  int hotel = 0;

  UnlockData() = default;
  UnlockData(int regionId, int hotelId, int level_) : level(level_), region(regionId), hotel(hotelId) {}

  friend bool operator==(const UnlockData&, const UnlockData&) = default;

  JSON_FIELDS_BEGIN(UnlockData)
  JSON_FIELD(level)
  JSON_FIELD(region)
  JSON_FIELD(hotel)
  JSON_FIELDS_END
};
