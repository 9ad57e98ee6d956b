#pragma once

#include <memory>
#include <string_view>

#include "platform/graphics/sprite_atlas.h"

namespace engine {

// An atlas shipped as a built-in resource rather than in an asset archive,
// for pictures needed before the archive table is read (the start screen):
// "Atlases/<name>.json" (SpriteAtlasFile) with its texture beside it.
// Nothing when there is none; one log line when it is there but does not
// read.
std::shared_ptr<const SpriteAtlas> LoadResourceAtlas(std::string_view name);

}  // namespace engine
