#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

// One kind of stock on a display: an active object is a unit in stock.
struct ItemFillUpInfor {
  std::string itemName;
  std::vector<engine::Ref<engine::Object>> listObject;

  JSON_FIELDS_BEGIN(ItemFillUpInfor)
  JSON_FIELD(itemName)
  JSON_FIELD(listObject)
  JSON_FIELDS_END
};

// The display set of one upgrade level. It starts empty each time it is enabled.
class ItemFillUpData : public engine::Component {
 public:
  int levelUpgrade = 1;
  std::vector<ItemFillUpInfor> datas;

  JSON_FIELDS_BEGIN(ItemFillUpData)
  JSON_FIELD(levelUpgrade)
  JSON_FIELD(datas)
  JSON_FIELDS_END

  void ShowAll();
  void HideAll();
  // The first unit in stock of that item, or nothing.
  engine::Object* GetHideItem(const std::string& itemName) const;
  int CountInStock() const;

 protected:
  void OnEnable() override { HideAll(); }
};

// The set of `level` among `sets`, or nothing.
ItemFillUpData* FillUpSetOfLevel(const std::vector<engine::Ref<ItemFillUpData>>& sets, int level);

}  // namespace GamePlay
