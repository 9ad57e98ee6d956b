#include "level/tutorial/tutorial_controller.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("TutorialController", GamePlay::TutorialController);
