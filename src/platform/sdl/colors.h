#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

namespace engine::sdl {

// A colour as the target stores it: 8 bits a channel.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(Rgba8, Rgba8) = default;
};

Rgba8 ToRgba8(Color c);
Color Multiply(Color a, Color b);

// The tint of a sprite drawn without its image: a light colour of its own
// per name, so that neighbouring placeholders can be told apart.
Color PlaceholderTint(std::string_view spriteName);

}  // namespace engine::sdl
