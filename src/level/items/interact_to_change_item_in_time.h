#pragma once

#include <optional>
#include <string>

#include "level/items/timed_item.h"
#include "level/visuals/resource_file.h"
#include "level/visuals/show_food_timer.h"
#include "platform/json/record.h"

namespace GamePlay {

struct InteractToChangeItemData {
  TargetItem target = TargetItem::None;
  std::string itemTake;     // the result
  std::string itemRequire;  // the held item it is made from
  int touchHelperId = -1;

  JSON_FIELDS_BEGIN(InteractToChangeItemData)
  JSON_FIELD(target)
  JSON_FIELD(itemTake)
  JSON_FIELD(itemRequire)
  JSON_FIELD(touchHelperId)
  JSON_FIELDS_END
};

// Turns an item the main character holds into another over a work time.
class InteractToChangeItemInTime : public TimedItem {
 public:
  std::optional<InteractToChangeItemData> data;
  engine::Ref<ShowFoodTimer> showTimerItem;
  engine::Ref<ResourceFile> resourceFile;

  JSON_FIELDS_BEGIN(InteractToChangeItemInTime)
  JSON_BASE(TimedItem)
  JSON_FIELD(data)
  JSON_FIELD(showTimerItem)
  JSON_FIELD(resourceFile)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForMainChar() const override { return true; }
  bool HandleMainChar() override;
  void DoMainChar();

 protected:
  void OnEnable() override;

 private:
  void FinishChange();
};

}  // namespace GamePlay
