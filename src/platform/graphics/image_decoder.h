#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/graphics/texture.h"

namespace engine {

// The widest and tallest image decoded, in pixels.
inline constexpr int kMaxImageSide = 8192;

// Decodes PNG or JPEG bytes into an RGBA texture. Other formats, damaged
// images, images larger than kMaxImageSide on a side and bytes that are no
// image give nothing, with the reason in `error`.
std::optional<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
