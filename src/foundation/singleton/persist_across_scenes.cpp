/*
 * Registers the component under its plain name, using an alias for the namespaced class.
 */
#include "foundation/singleton/persist_across_scenes.h"

#include "platform/templates/component_registry.h"

using PersistAcrossScenesComponent = GamePlay::PersistAcrossScenes;
ENGINE_REGISTER_COMPONENT_AS("PersistAcrossScenes", PersistAcrossScenesComponent);
