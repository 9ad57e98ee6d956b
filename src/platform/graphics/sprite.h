#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/graphics/texture.h"

namespace engine {

// A named region of a texture. An atlas without art may have no texture:
// the window then draws the sprite as a labelled placeholder.
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect rect;                  // in texture pixels, rows counted from the bottom
  Vector2 pivot{0.5f, 0.5f};  // normalised, centre by default
  float pixelsPerUnit = 100.0f;
};

}  // namespace engine
