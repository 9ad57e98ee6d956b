/*
 * Registers the component; its behaviour is in the header.
 */
#include "online/device/social_platform_manager.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(SocialPlatformManager);
