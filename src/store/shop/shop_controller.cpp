#include "store/shop/shop_controller.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(ShopController);

void ShopController::Awake() {
  UIPopup::Awake();
  instance = engine::Ref<ShopController>(this);
}

void ShopController::Init(bool hideShowMore) {
  ++initCalls;
  hideShowMoreBtn = hideShowMore;
}
