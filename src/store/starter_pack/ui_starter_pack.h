#pragma once

#include "foundation/tables/table_starter_pack.h"
#include "platform/engine/entity.h"
#include "platform/ui/layout_group.h"
#include "store/offer_popup.h"
#include "store/starter_pack/starter_pack_type.h"

// The starter-pack popup ("Prefabs/UI/Map/UIStarterPack"): one hotel's pack
// with its sale, rewards, price and the offer's countdown. It stays open and
// buyable when the time runs out; claiming a bought pack closes it.
class UIStarterPack : public OfferPopup {
 public:
  engine::Ref<engine::GridLayoutGroup> gridLayout;

  JSON_FIELDS_BEGIN(UIStarterPack)
  JSON_BASE(OfferPopup)
  JSON_FIELD(gridLayout)
  JSON_FIELDS_END

  StarterPackData data;
  STARTER_PACK type = STARTER_PACK::NONE;

  using UIPopup::Init;
  // `sale` is the table's; the popup shows the row's own. With at most two
  // rewards the grid has one column.
  void Init(const StarterPackData& row, STARTER_PACK packType, int sale);
  void UpdatePrice() override;
  // Needs the internet; once paid, the reward box credits the pack and its
  // claim closes the popup.
  void OnClickBtnBuy() override;

 protected:
  int SecondsLeft() override;
  void AfterClose() override;
};
