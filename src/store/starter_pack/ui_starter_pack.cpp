#include "store/starter_pack/ui_starter_pack.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(UIStarterPack);

void UIStarterPack::Init(const StarterPackData& row, STARTER_PACK packType, int packSale) {
  data = row;
  type = packType;
  sale = packSale;
}
