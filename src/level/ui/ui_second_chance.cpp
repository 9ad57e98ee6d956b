#include "level/ui/ui_second_chance.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("UISecondChance", GamePlay::UISecondChance);
