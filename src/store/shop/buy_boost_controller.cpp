/*
 * Registers the buy-booster popup's component type with the component registry.
 */
#include "store/shop/buy_boost_controller.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(BuyBoostController);
