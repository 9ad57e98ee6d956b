/*
 * Registers the floor's staff and queue marker components by name; their behaviour is defined
 * inline in the header.
 */
#include "level/floor/floor_stand_ins.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("PlayerController", GamePlay::PlayerController);
ENGINE_REGISTER_COMPONENT_AS("ReceptionistController", GamePlay::ReceptionistController);
ENGINE_REGISTER_COMPONENT_AS("PositonCheckManager", GamePlay::PositonCheckManager);
