#include "online/analytics/money_spent.h"

#include <exception>

#include "foundation/data/preferences_manager.h"
#include "platform/json/json.h"

namespace GameAnalytics {

// Until the data store's currency item lands: its decimal values are stored
// as one JSON object under "cr_f".
float TotalMoneySpent() {
  try {
    json::Value floats = json::Parse(PreferencesManager::GetString("cr_f", "{}"));
    return floats.is_object() ? floats.value("total_money_s", 0.0f) : 0.0f;
  } catch (const std::exception&) {
    return 0.0f;
  }
}

}  // namespace GameAnalytics
