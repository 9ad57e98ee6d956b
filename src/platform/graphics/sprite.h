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
  // Pixels at the left, bottom, right and top edges that a sliced image
  // keeps unstretched (frames, buttons); all 0: no border.
  Vector4 border{0, 0, 0, 0};
  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine
