/*
 * Condenses a save into one ChooseDataModel, either from raw server texts or from the live
 * managers. Server data has two layers: the outer JSON object maps a category name to a text, and
 * that text is JSON again, which Ints turns into named whole numbers. Both sides settle on one
 * hotel by map-table order but walk from opposite ends: GetServerData goes forward and lets later
 * rows overwrite earlier ones, GetLocalData goes backward and stops at the first unlocked row.
 */
#include "foundation/data/data_sync_utils_summary.h"

#include <exception>
#include <string>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/log_manager.h"
#include "foundation/utils/text_i18n.h"
#include "online/login/data_login_utils.h"
#include "platform/core/application.h"
#include "platform/core/format.h"

namespace DataSyncUtils {

namespace {

// A member's stored text: nothing when absent or null; a value that is not
// a text is an error.
std::optional<std::string> MemberText(const json::Value& root, const std::string& name) {
  auto it = root.find(name);
  if (it == root.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw json::JsonError("member " + name + " is not a text");
  return it->get<std::string>();
}

// The whole numbers of a stored int text, read as the data items read it.
DataItemBase::IntValues Ints(const std::string& text) {
  if (text.empty()) return {};
  auto parsed = JsonUtils::DeserializeObject<DataItemBase::IntValues>(text);
  return parsed ? std::move(*parsed) : DataItemBase::IntValues{};
}

// A missing name reads as 0, so callers cannot tell it from a stored 0.
int IntOf(const DataItemBase::IntValues& values, const std::string& name) {
  const int32_t* v = values.get(name);
  return v ? *v : 0;
}

}  // namespace

ChooseDataModel GetServerData(std::string_view allDatas, const json::Value* dataResponse) {
  ChooseDataModel model;
  // The model lives outside the try, so a failure at the third hotel still returns what the first
  // two filled in, but the fallback ids below are then skipped.
  try {
    const json::Value root = json::Parse(allDatas);
    if (!root.is_object()) throw json::JsonError("the server data is not a JSON object");
    if (auto currency = MemberText(root, "cr_i"); currency && !currency->empty())
      model.gem = IntOf(Ints(*currency), "pg");

    if (const auto& rows = HotelDataManager::TableRows()) {
      bool first = true;
      for (const MapData& row : *rows) {
        // Taken before any continue, so the exemption belongs to the first row of the table, even
        // when that row has no data.
        const bool isFirstRow = first;
        first = false;
        auto hotelText = MemberText(root, engine::Format("hot_{0}_i", row.hotel_id));
        if (!hotelText || hotelText->empty()) continue;
        const auto hotel = Ints(*hotelText);
        // The first row counts as open whatever its flag says. With unlock values 0, 1, 0 the
        // first row fills the model, the second overwrites it and the third is skipped.
        if (IntOf(hotel, "unlock") == 0 && !isFirstRow) continue;
        model.hotelId = row.hotel_id;
        model.hotelName = GameUtils::GetHotelName(row.hotel_id);
        model.level = IntOf(hotel, "lvl");
        model.regionId = row.region_id;
        model.coin = IntOf(hotel, "pc");
        // Only hotel 1 falls back to its region's coins: with "pc" 0 in the hotel and 250 in the
        // region, the summary shows 250. Without a region text the hotel's own value stays.
        if (row.hotel_id == 1 && model.coin <= 0) {
          // Coins of the older per-region scheme.
          if (auto region = MemberText(root, engine::Format("reg_{0}_i", row.region_id)))
            model.coin = IntOf(Ints(*region), "pc");
        }
        if (model.level == 0) model.level = 1;
      }
    }
    // Reached with 0 when no row qualified; only the ids are replaced, the other fields keep the
    // model's defaults.
    if (model.hotelId == 0) model.hotelId = 1;
    if (model.regionId == 0) model.regionId = 1;

    if (dataResponse && dataResponse->is_object()) {
      if (auto other = MemberText(*dataResponse, "other_info")) {
        const json::Value info = json::Parse(*other);
        if (auto name = info.find("device_name"); info.is_object() && name != info.end())
          model.device = name->is_string() ? name->get<std::string>() : name->dump();
      }
      // A text is taken as it is, another value as its JSON text, so the number 1700 becomes
      // "1700".
      if (auto last = dataResponse->find("last_time_sync"); last != dataResponse->end() && !last->is_null())
        model.time = last->is_string() ? last->get<std::string>() : last->dump();
    }
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("GetServerData Exception : ") + e.what());
  }
  return model;
}

ChooseDataModel GetLocalData() {
  ChooseDataModel model;
  model.device = engine::Application::deviceName();
  model.gem = CurrencyManager::GetGem();
  model.time = DataLoginUtils::SyncLastTime();
  int hotelId = 1;
  if (const auto& rows = HotelDataManager::TableRows(); rows && !rows->empty()) {
    // Stands when no row is unlocked; the 1 above stands when the table is absent or empty.
    hotelId = rows->front().hotel_id;
    for (auto it = rows->rbegin(); it != rows->rend(); ++it) {
      if (HotelDataManager::IsUnLock(it->hotel_id)) {
        hotelId = it->hotel_id;
        break;
      }
    }
  }
  model.hotelId = hotelId;
  model.coin = CurrencyManager::GetCoin(hotelId);
  model.hotelName = TextI18n::GetTextI18n(engine::Format("hotel{0}", hotelId));
  const int level = DataManager::Get()->GetDataHotel(hotelId)->Level();
  model.level = level == 0 ? 1 : level;
  return model;
}

}  // namespace DataSyncUtils
