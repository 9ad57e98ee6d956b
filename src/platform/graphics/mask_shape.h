#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/material.h"

namespace engine {

// The mask shaders cut holes into the image they draw: up to three circles
// and three rectangles, each a slot of named parameters on the material
// (slot digit 0 to 2 after the name). Centres are points of the canvas the
// image is drawn on, in its local units; sizes are the radii of a circle
// (an ellipse when they differ) or the half sizes of a rectangle.
namespace MaskParams {
inline constexpr const char* kCircleCenter = "_Center";
inline constexpr const char* kCircleSizeX = "_SilderX";
inline constexpr const char* kCircleSizeY = "_SilderY";
inline constexpr const char* kRectCenter = "_RectCenter";
inline constexpr const char* kRectSizeX = "_RectSliderX";
inline constexpr const char* kRectSizeY = "_RectSliderY";
inline constexpr int kSlots = 3;

inline std::string Slot(const char* name, int index) { return name + std::to_string(index); }
}  // namespace MaskParams

struct MaskHole {
  enum class Kind { Circle, Rect };
  Kind kind = Kind::Circle;
  Vector2 center;
  Vector2 extent;  // radii or half sizes
  friend bool operator==(const MaskHole&, const MaskHole&) = default;
};

// The holes the material's shader cuts, circles first, slot by slot: a
// shader reads every slot of the kinds it names ("UI/Mask_Full" both), and a
// slot with a size of 0 cuts nothing. No holes for a shader that is no mask.
std::vector<MaskHole> MaskHoles(const Material& material);

}  // namespace engine
