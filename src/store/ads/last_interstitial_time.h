#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

// The moment the last interstitial was shown, under
// "LAST_TIME_SHOW_INTERSTITIAL": the device's local time as ISO 8601 with
// seven fraction digits ("2024-03-07T18:05:09.1234567"), a form that reads
// back the same whatever the device's language.
namespace LastInterstitialTime {

inline constexpr const char* KEY = "LAST_TIME_SHOW_INTERSTITIAL";

std::string ToText(engine::DateTime local);
// Exactly the form ToText writes; nothing for any other text.
std::optional<engine::DateTime> Parse(std::string_view text);

void Store(engine::DateTime local);
// Nothing when the key is absent, and when its text cannot be read (one log
// line): an unreadable time counts as no interstitial shown yet.
std::optional<engine::DateTime> Read();

}  // namespace LastInterstitialTime
