#include "store/starter_pack/starter_pack_button.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(StarterPackButton);
