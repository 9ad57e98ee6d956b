/*
 * Keeps one moment in the preferences as fixed-width text and reads it back. Store saves what
 * ToText writes; Read hands the stored text to Parse, which accepts only that shape. The two must
 * change together, since Parse refuses text saved in another form.
 */
#include "store/ads/last_interstitial_time.h"

#include <cstdio>

#include "foundation/data/preferences_manager.h"
#include "platform/core/log.h"

namespace LastInterstitialTime {

namespace {

// Reads `count` digits from `pos`; `out` changes only on success. It does no bounds check, so the
// caller compares the length first.
bool Digits(std::string_view s, size_t pos, size_t count, int64_t& out) {
  int64_t v = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::string ToText(engine::DateTime local) {
  char text[40];
  // The ticks left over within the second, padded to seven digits: 50 ticks become .0000050.
  const int64_t fraction = local.ticks() % engine::TimeSpan::kTicksPerSecond;
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", local.Year(), local.Month(), local.Day(),
                local.Hour(), local.Minute(), local.Second(), static_cast<long long>(fraction));
  return text;
}

std::optional<engine::DateTime> Parse(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss.fffffff
  constexpr std::string_view kLayout = "0000-00-00T00:00:00.0000000";
  // The length comes first, because the separator loop and Digits index without checking.
  if (text.size() != kLayout.size()) return std::nullopt;
  for (size_t i = 0; i < kLayout.size(); ++i)
    if (kLayout[i] != '0' && text[i] != kLayout[i]) return std::nullopt;
  int64_t y, mo, d, h, mi, s, f;
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
      !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s) || !Digits(text, 20, 7, f))
    return std::nullopt;
  auto moment =
      engine::DateTime::FromParts(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d), static_cast<int>(h),
                                  static_cast<int>(mi), static_cast<int>(s), 0, engine::DateTimeKind::Local);
  if (!moment) return std::nullopt;
  // The seven digits are a tick count, as ToText wrote them, so they are added unscaled: .0000050
  // adds 50 ticks.
  return moment->Add(engine::TimeSpan(f));
}

void Store(engine::DateTime local) { PreferencesManager::SetString(KEY, ToText(local)); }

std::optional<engine::DateTime> Read() {
  const std::string text = PreferencesManager::GetString(KEY);
  if (text.empty()) return std::nullopt;
  auto moment = Parse(text);
  if (!moment) engine::Log::Warning(std::string(KEY) + " cannot be read: counted as no interstitial shown yet");
  return moment;
}

}  // namespace LastInterstitialTime
