#include "map/upgrade/upgrade_utils.h"

#include "foundation/data/data_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "platform/engine/clock.h"

namespace {

const std::vector<UpgradeUtils::ListedItem>* ItemsOf(int hotelId) {
  auto it = UpgradeUtils::listedItems->find(hotelId);
  return it == UpgradeUtils::listedItems->end() ? nullptr : &it->second;
}

// The stored level, one lower while a bought level is still travelling.
int OwnedLevel(int hotelId, int itemId, bool checkDelivery) {
  std::shared_ptr<UpgradeModel> model = DataManager::Get()->GetDataUpgrade(hotelId)->GetModel(itemId);
  int level = model->level;
  engine::DateTime due;
  if (checkDelivery && model->level > 1 && model->time_dv && !model->time_dv->empty() &&
      DateTimeUtils::TryParseStored(*model->time_dv, due) && (due - engine::DeviceClock::LocalNow()).TotalSeconds() > 0)
    --level;
  return level;
}

}  // namespace

void UpgradeUtils::GetTotalUpgradeCountByLevel(int hotelId, int upgradeLvl, int& upgradedCount, int& upgradeableLvl,
                                               bool checkTimeDeliver) {
  upgradedCount = 0;
  upgradeableLvl = 0;
  const auto* items = ItemsOf(hotelId);
  if (!items) return;
  for (const ListedItem& item : *items) {
    if (item.highestLevel >= upgradeLvl) ++upgradeableLvl;
    if (OwnedLevel(hotelId, item.id, checkTimeDeliver) >= upgradeLvl) ++upgradedCount;
  }
}

int UpgradeUtils::GetUpgradeMaxCount(int hotelId, bool checkDeliveryTime) {
  const auto* items = ItemsOf(hotelId);
  if (!items) return 0;
  int count = 0;
  for (const ListedItem& item : *items)
    if (OwnedLevel(hotelId, item.id, checkDeliveryTime) >= item.highestLevel) ++count;
  return count;
}
