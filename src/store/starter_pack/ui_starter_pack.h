#pragma once

#include "foundation/tables/table_starter_pack.h"
#include "screens/popups/ui_popup.h"
#include "store/starter_pack/starter_pack_manager.h"

// The starter-pack popup ("Prefabs/UI/Map/UIStarterPack"). Minimal until
// the packs land: it keeps what it is shown with.
class UIStarterPack : public UIPopup {
 public:
  JSON_FIELDS_BEGIN(UIStarterPack)
  JSON_BASE(UIPopup)
  JSON_FIELDS_END

  StarterPackData data;
  STARTER_PACK type = STARTER_PACK::NONE;
  int sale = 0;

  void Init(const StarterPackData& row, STARTER_PACK packType, int packSale);
};
