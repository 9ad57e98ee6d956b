#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/draw_item.h"

namespace engine::sdl {

// A triangle in an image's unit square: (0, 0) is the rect's lower-left
// corner, (1, 1) its upper-right one.
using UnitTriangle = std::array<Vector2, 3>;

// The part of an image that is drawn, as triangles of its unit square: the
// whole square, or for a filled image the share `fillAmount` of it grown by
// the fill method from its origin.
//   Horizontal  origin 0 left, 1 right
//   Vertical    origin 0 bottom, 1 top
//   Radial90    about a corner: 0 lower left, 1 upper left, 2 upper right, 3 lower right
//   Radial180   about the middle of a side: 0 bottom, 1 left, 2 top, 3 right
//   Radial360   about the centre, starting towards a side: 0 bottom, 1 right, 2 top, 3 left
// A radial fill sweeps clockwise or counter-clockwise as the screen shows it.
std::vector<UnitTriangle> FillTriangles(ImageType type, FillMethod method, float fillAmount, int fillOrigin,
                                        bool clockwise);

// The area the triangles cover (a share of the unit square).
float CoveredArea(const std::vector<UnitTriangle>& triangles);
// Whether a point of the unit square is inside one of the triangles.
bool Covers(const std::vector<UnitTriangle>& triangles, Vector2 point);

}  // namespace engine::sdl
