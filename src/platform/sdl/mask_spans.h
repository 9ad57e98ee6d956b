#pragma once

#include <vector>

#include "platform/graphics/mask_shape.h"
#include "platform/sdl/screen_mapping.h"

namespace engine::sdl {

// The rectangles of target pixels that cover `area` except the holes
// (centres and extents in target pixels, y downwards). A pixel belongs to a
// hole when its centre does. Rows cut alike are merged into one band, so a
// screen with one hole takes a few hundred rectangles at most.
std::vector<PixelRect> MaskedSpans(PixelRect area, const std::vector<MaskHole>& holes);

}  // namespace engine::sdl
