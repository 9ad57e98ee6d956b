#include "store/shop/iap_small_controller.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(IAPSmallController);
