/*
 * Registers the two tutorial components under the names given here.
 */
#include "level/tutorial/get_world_pos.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("GetWorldPos", GamePlay::GetWorldPos);
ENGINE_REGISTER_COMPONENT_AS("JustNote", GamePlay::JustNote);
