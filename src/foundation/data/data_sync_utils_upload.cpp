/*
 * Builds the upload texts from two sources: ToJsonLite reads the change log, ToJson reads the data
 * items themselves. AllCategories alone decides which categories exist and in what order, pairing
 * each name with a closure that makes its text when called. GetAllDatasCategory therefore lists
 * the names without serialising anything, while ToJson calls each closure as it writes.
 */
#include "foundation/data/data_sync_utils_upload.h"

#include <exception>
#include <functional>
#include <utility>

#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/utils/log_manager.h"
#include "platform/json/writer.h"

namespace DataSyncUtils {

// An empty change log gives "{}", so "" stands for failure alone.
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

namespace {

// Each category of the full text with the maker of its dictionary's text, in
// order, each name once.
using Category = std::pair<std::string, std::function<std::string()>>;

std::vector<Category> AllCategories() {
  std::vector<Category> out;
  // The first registration of a name wins and keeps its place. Map rows that share a region_id
  // offer the same region again, and the repeats are dropped here.
  auto add = [&out](std::string name, std::function<std::string()> text) {
    for (const auto& c : out)
      if (c.first == name) return;
    out.emplace_back(std::move(name), std::move(text));
  };
  // The items stay alive for the run (hotels are held by the closures).
  auto addIntFloatString = [&add](const std::shared_ptr<DataItemBase>& item) {
    add(item->intStorageKey(), [item] { return item->IntValuesToJson(); });
    add(item->floatStorageKey(), [item] { return item->FloatValuesToJson(); });
    add(item->stringStorageKey(), [item] { return item->StringValuesToJson(); });
  };

  DataManager* data = DataManager::Get();
  // These closures hold raw pointers, so they must be called while the items still exist.
  for (DataItemBase* item : data->listDataItem) {
    if (item == &data->achievement)
      add(item->objectStorageKey(), [data] { return data->achievement.AchievementDataToJson(); });
    add(item->intStorageKey(), [item] { return item->IntValuesToJson(); });
    add(item->stringStorageKey(), [item] { return item->StringValuesToJson(); });
    add(item->floatStorageKey(), [item] { return item->FloatValuesToJson(); });
  }

  const auto& rows = HotelDataManager::GetListMapData();
  if (!rows) return out;
  for (const MapData& row : *rows) {
    std::shared_ptr<DataHotel> hotel = data->GetDataHotel(row.hotel_id);
    addIntFloatString(hotel);
    // The pointer aims at the upgrade member but shares ownership of the whole hotel, so a closure
    // holding it keeps the hotel alive after this loop ends.
    std::shared_ptr<DataItemBase> upgrade(hotel, &hotel->upgrade);
    addIntFloatString(upgrade);
    add(upgrade->objectStorageKey(), [upgrade] { return upgrade->ObjectValueToJson(); });
    addIntFloatString(std::shared_ptr<DataItemBase>(hotel, &hotel->dataLevelStage));
  }
  // A separate loop keeps regions behind all hotels; merging it into the one above would change
  // the category order.
  for (const MapData& row : *rows) {
    std::shared_ptr<DataItemBase> region = data->GetDataRegion(row.region_id);
    addIntFloatString(region);
  }
  return out;
}

}  // namespace

std::vector<std::string> GetAllDatasCategory() {
  std::vector<std::string> names;
  for (auto& [name, text] : AllCategories()) names.push_back(name);
  return names;
}

// An exception from a closure reaches the caller; there is no "" fallback as in ToJsonLite.
std::string ToJson() {
  json::Writer w;
  w.BeginObject();
  for (auto& [name, text] : AllCategories()) {
    w.Key(name);
    w.BeginObject();
    w.Key(DEFAULT_CHANGED_KEY);
    w.String(text());
    w.EndObject();
  }
  w.EndObject();
  return w.take();
}

}  // namespace DataSyncUtils
