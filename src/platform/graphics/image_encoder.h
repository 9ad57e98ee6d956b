#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/texture.h"

namespace engine {

// The PNG bytes of an RGBA texture (rows from the top); the same texture
// gives the same bytes. Empty, with the reason in `error`, for a texture
// without pixels or whose pixel count does not match its size.
std::vector<uint8_t> EncodePng(const Texture& texture, std::string* error = nullptr);

}  // namespace engine
