/*
 * Registers the room effect and state flow components, whose methods are defined inline.
 */
#include "level/visuals/room_effecter.h"

#include "level/visuals/state_flow.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("RoomEffecter", GamePlay::RoomEffecter);
ENGINE_REGISTER_COMPONENT_AS("StateFlow", GamePlay::StateFlow);
