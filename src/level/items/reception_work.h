#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/items/item_fill_up_data.h"
#include "level/items/timed_item.h"
#include "level/visuals/resource_file.h"
#include "level/visuals/show_food_timer.h"
#include "map/upgrade/upgrade_data.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

// The receptionist's timed production: at its end the first `quantity`
// children of `objCreat` (the upgrade row in effect) are shown.
class InteractToCreatOtherItem : public TimedItem {
 public:
  TargetItem target = TargetItem::None;
  engine::Ref<engine::Object> objCreat;
  engine::Ref<ShowFoodTimer> showTimerItem;
  engine::Ref<ResourceFile> resourceFile;
  std::optional<UpgradeData> upgData;

  JSON_FIELDS_BEGIN(InteractToCreatOtherItem)
  JSON_BASE(TimedItem)
  JSON_FIELD(target)
  JSON_FIELD(objCreat)
  JSON_FIELD(showTimerItem)
  JSON_FIELD(resourceFile)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForReception() const override { return true; }
  bool HandleReception() override;
  void Reception();
  void CreateItem();

 protected:
  void OnEnable() override;
};

// The receptionist serves the first waiting guest of the line at a counter
// after a work time, from the stock of a display when it has one.
class ServeInTime : public TimedItem {
 public:
  engine::Ref<ShowFoodTimer> showTimerItem;
  engine::Ref<ResourceFile> resourceFile;
  TargetItem target = TargetItem::None;
  std::string fillUpItemBy;  // "" = no stock
  int touchHelperId = -1;
  std::vector<engine::Ref<ItemFillUpData>> itemFillDatas;

  JSON_FIELDS_BEGIN(ServeInTime)
  JSON_BASE(TimedItem)
  JSON_FIELD(showTimerItem)
  JSON_FIELD(resourceFile)
  JSON_FIELD(target)
  JSON_FIELD(fillUpItemBy)
  JSON_FIELD(touchHelperId)
  JSON_FIELD(itemFillDatas)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForReception() const override { return true; }
  bool HandleReception() override;
  void DoReception();

 protected:
  void OnEnable() override;
};

// Walks the receptionist to `posId` and runs `arrive` there; false without one.
bool WalkReceptionistTo(int posId, std::function<void()> arrive);

}  // namespace GamePlay
