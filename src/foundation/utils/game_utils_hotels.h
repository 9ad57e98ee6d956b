#pragma once

#include <optional>
#include <string>

#include "foundation/tables/unlock_data.h"

namespace GameUtils {

// The newest hotel of the map table whose stored unlock flag is 1; 1 when none is.
int GetNewestHotelId();
// A missing rule is not met; else its hotel is unlocked (any value but 0)
// and has passed level `level` - 1. The rule's region is not read.
bool IsFeatureUnlocked(const std::optional<UnlockData>& data);
// The localised "hotel" + id.
std::string GetHotelName(int hotelId);

}  // namespace GameUtils
