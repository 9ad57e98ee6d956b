#include "foundation/data/data_sync_utils_upload.h"

#include <exception>

#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/utils/log_manager.h"
#include "platform/json/writer.h"

namespace DataSyncUtils {

std::string ToJsonLite() {
  try {
    json::Writer w;
    w.BeginObject();
    for (const auto& [category, record] : dictDataSync()) {
      w.Key(category);
      w.String(json::ToText(record));
    }
    w.EndObject();
    return w.take();
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("ToJsonLite Exception : ") + e.what());
    return "";
  }
}

}  // namespace DataSyncUtils
