#pragma once

#include <functional>
#include <optional>

#include "foundation/tables/table_iap_item.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// One gem pack on a card: its gem count, icon and price, or the view-more
// face that leads to every card.
class IAPItem : public engine::Component {
 public:
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtGem;
  engine::Ref<engine::Object> itemRoot;  // the pack face
  engine::Ref<engine::Object> viewMore;  // the view-more face
  engine::Ref<engine::Button> btnViewMore;

  JSON_FIELDS_BEGIN(IAPItem)
  JSON_FIELD(btnBuy)
  JSON_FIELD(txtPrice)
  JSON_FIELD(imgIcon)
  JSON_FIELD(txtGem)
  JSON_FIELD(itemRoot)
  JSON_FIELD(viewMore)
  JSON_FIELD(btnViewMore)
  JSON_FIELDS_END

  std::optional<IAPItemData> data;  // none: the slot keeps its template look

  // Gem count, shop-atlas icon and price of `pack`; nothing changes without one.
  virtual void Init(const IAPItemData* pack);
  // Sells the pack through the open shop; nothing without a pack.
  virtual void OnClickBtnBuy();

  void UpdatePrice();
  void ShowViewMore();
  void HideViewMore();
  // Replaces every listener of the view-more button.
  void SetViewMoreAction(std::function<void()> action);

 protected:
  void Awake() override;

 private:
  void ClickBuy() { OnClickBtnBuy(); }
};
