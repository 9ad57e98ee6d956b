/*
 * Turns a material's parameters into the list of holes its mask shader cuts. The shader name
 * decides which kinds count, then the slots of those kinds are read in order and kept when both
 * sizes are usable. Nothing is cached, so a changed material needs a new call.
 */
#include "platform/graphics/mask_shape.h"

#include <cmath>

namespace engine {

namespace {

struct Reads {
  bool circles = false;
  bool rects = false;
};

Reads ReadsOf(const std::string& shader) {
  if (shader == "UI/Mask_Circle" || shader == "UI/Mask_TwoCircle") return {true, false};
  if (shader == "UI/Mask_Rect") return {false, true};
  if (shader == "UI/Mask_CircleRect" || shader == "UI/Mask_Full") return {true, true};
  // Names match exactly; with any other name both flags stay false and MaskHoles returns an empty
  // list, whatever parameters are set.
  return {};
}

void AddSlots(const Material& m, MaskHole::Kind kind, const char* center, const char* sizeX, const char* sizeY,
              std::vector<MaskHole>& out) {
  for (int i = 0; i < MaskParams::kSlots; ++i) {
    // The sign is dropped: sizes of -40 and 25 give the extent (40, 25). A parameter never set
    // reads as 0, so its slot is skipped.
    Vector2 extent{std::fabs(m.GetFloat(MaskParams::Slot(sizeX, i))),
                   std::fabs(m.GetFloat(MaskParams::Slot(sizeY, i)))};
    if (!(extent.x > 0) || !(extent.y > 0)) continue;  // also NaN
    Vector4 c = m.GetVector(MaskParams::Slot(center, i));
    out.push_back({kind, {c.x, c.y}, extent});
  }
}

}  // namespace

std::vector<MaskHole> MaskHoles(const Material& material) {
  std::vector<MaskHole> out;
  Reads reads = ReadsOf(material.shader);
  if (reads.circles)
    AddSlots(material, MaskHole::Kind::Circle, MaskParams::kCircleCenter, MaskParams::kCircleSizeX,
             MaskParams::kCircleSizeY, out);
  if (reads.rects)
    AddSlots(material, MaskHole::Kind::Rect, MaskParams::kRectCenter, MaskParams::kRectSizeX, MaskParams::kRectSizeY,
             out);
  return out;
}

}  // namespace engine
