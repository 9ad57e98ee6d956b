/*
 * Replaces the ad configuration from remote text in three stages: fetch, parse into a local, then
 * move into place. Each earlier exit leaves the current record untouched.
 */
#include "foundation/tables/table_ads.h"

#include <exception>
#include <optional>
#include <string>
#include <typeinfo>

#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"
#include "platform/core/type_name.h"
#include "platform/services/services.h"

namespace {

constexpr const char* kLogPrefix = "TableAds TryParseAdsConfig";

// The configuration carries the ad networks' keys, so neither the text nor
// the part of it a parse error quotes reaches the log.
std::string WithoutQuotedText(std::string message) {
  // Cuts from the marker on: "bad value; last read: abc" becomes "bad value". A message without
  // the marker passes whole.
  const size_t quoted = message.find("; last read:");
  if (quoted != std::string::npos) message.resize(quoted);
  return message;
}

}  // namespace

void TableAds::TryParseAdsConfig() {
  std::string text;
  try {
    text = services::Analytics()->GetValue(REMOTE_KEY);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string(kLogPrefix) + " cannot read " + REMOTE_KEY + ": " + e.what());
    return;
  }
  if (text.empty()) return;
  // Parsing into a local keeps a half-read record out of `adsConfig` when the parser throws.
  std::optional<AdsConfig> parsed;
  try {
    parsed = JsonUtils::DeserializeObject<AdsConfig>(text);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string(kLogPrefix) + " text of " + std::to_string(text.size()) +
                         " characters (not shown)");
    LogManager::LogError(std::string(kLogPrefix) + " " + engine::SimpleTypeName(typeid(e)) + ": " +
                         WithoutQuotedText(e.what()));
    return;
  }
  // A "null" text parses without an error but yields no record.
  if (!parsed) return;
  adsConfig = std::move(*parsed);
}
