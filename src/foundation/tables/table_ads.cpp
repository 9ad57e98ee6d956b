#include "foundation/tables/table_ads.h"

#include <exception>
#include <string>

#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"
#include "platform/services/services.h"

void TableAds::TryParseAdsConfig() {
  std::string text;
  try {
    text = services::Analytics()->GetValue("config_ads_android");
  } catch (const std::exception&) {
    return;  // a value that cannot be read counts as empty
  }
  if (text.empty()) return;
  try {
    if (auto parsed = JsonUtils::DeserializeObject<AdsConfig>(text)) adsConfig = *parsed;
  } catch (const std::exception& ex) {
    LogManager::LogError("TableAds TryParseAdsConfig" + text);
    LogManager::LogError(std::string("TableAds TryParseAdsConfig") + ex.what());
  }
}
