#pragma once

#include <string>
#include <vector>

#include "level/items/interact_item_base.h"
#include "level/items/item_fill_up_data.h"
#include "platform/json/record.h"

namespace GamePlay {

// A display the main character refills at once with the item it carries;
// the upgrade level of `fillUpItemBy` picks the display set.
class InteractToFillUp : public InteractItemBase {
 public:
  int posId = -1;
  std::string fillUpItemBy;
  std::string itemRequire;
  int touchHelperId = -1;
  TargetItem target = TargetItem::None;
  std::vector<engine::Ref<ItemFillUpData>> itemFillDatas;

  JSON_FIELDS_BEGIN(InteractToFillUp)
  JSON_BASE(InteractItemBase)
  JSON_FIELD(posId)
  JSON_FIELD(fillUpItemBy)
  JSON_FIELD(itemRequire)
  JSON_FIELD(touchHelperId)
  JSON_FIELD(target)
  JSON_FIELD(itemFillDatas)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForMainChar() const override { return true; }
  bool HandleMainChar() override;
  void DoMainChar();
};

}  // namespace GamePlay
