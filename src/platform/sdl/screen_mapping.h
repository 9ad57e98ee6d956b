#pragma once

#include "platform/core/math.h"

namespace engine::sdl {

// A rectangle of target pixels: from the upper left, rows downwards.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(PixelRect, PixelRect) = default;
};

// Lays the engine's screen (pixels from the lower left, y upwards) into a
// target of other pixels (a window or an image; from the upper left, y
// downwards): scaled uniformly to fit, centred, with bars on the two sides
// that are left over. The game keeps its phone proportions in any window.
struct ScreenMapping {
  int screenWidth = 1;
  int screenHeight = 1;
  int targetWidth = 1;
  int targetHeight = 1;
  float scale = 1;
  // Target pixels of the screen's upper-left corner.
  float offsetX = 0;
  float offsetY = 0;

  static ScreenMapping Fit(int screenWidth, int screenHeight, int targetWidth, int targetHeight);

  Vector2 ToTarget(Vector2 screen) const;
  Vector2 ToScreen(Vector2 target) const;
  // The target pixels that a screen rectangle covers (edges rounded to the
  // nearest pixel, so that neighbouring rectangles neither overlap nor gap).
  PixelRect ToTarget(Rect screen) const;
  // The part of the target the screen covers.
  PixelRect viewport() const;
};

PixelRect Intersect(PixelRect a, PixelRect b);

}  // namespace engine::sdl
