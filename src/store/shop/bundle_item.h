#pragma once

#include <vector>

#include "foundation/tables/table_bundle_item.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/rewards/reward_views.h"
#include "store/shop/bundle_base.h"

class BundleController;

// A bundle card: name, picture, one reward slot per reward kind and the price.
class BundleItem : public BundleBase {
 public:
  std::vector<engine::Ref<GameItem>> listGameItems;  // one slot per reward kind
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Object> groupItem;  // not used
  engine::Ref<engine::Image> spriteBG;    // not used

  JSON_FIELDS_BEGIN(BundleItem)
  JSON_BASE(BundleBase)
  JSON_FIELD(listGameItems)
  JSON_FIELD(imgIcon)
  JSON_FIELD(btnBuy)
  JSON_FIELD(txtPrice)
  JSON_FIELD(txtName)
  JSON_FIELD(groupItem)
  JSON_FIELD(spriteBG)
  JSON_FIELDS_END

  BundleItemData data;
  engine::Ref<BundleController> parent;

  void SetData(const BundleItemData& row, BundleController* controller);
  // Name, picture and slots: each slot shows the bundle's first reward of its
  // kind and hides without one; rewards of a kind without a slot are credited
  // but not shown.
  void UpdateUi();
  void UpdatePrice();
  void OnClickBtnBuy();

 protected:
  void Awake() override;
};
