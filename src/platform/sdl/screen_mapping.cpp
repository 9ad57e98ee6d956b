/*
 * Converts between the engine's screen and target pixels. Fit works out one scale and two offsets;
 * the two point conversions use them in opposite directions, and the rectangle conversion and
 * viewport build on the first of them.
 */
#include "platform/sdl/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

ScreenMapping ScreenMapping::Fit(int screenWidth, int screenHeight, int targetWidth, int targetHeight) {
  ScreenMapping m;
  // Sizes of 0 or less count as 1, so no ratio divides by zero and the scale that ToScreen divides
  // by stays above zero.
  m.screenWidth = std::max(1, screenWidth);
  m.screenHeight = std::max(1, screenHeight);
  m.targetWidth = std::max(1, targetWidth);
  m.targetHeight = std::max(1, targetHeight);
  // The smaller ratio lets both sides fit: a 1080x1920 screen in a 1920x1080 window gets scale
  // 0.5625, a width of 607.5 and an offsetX of floor(656.25) = 656.
  m.scale = std::min(static_cast<float>(m.targetWidth) / static_cast<float>(m.screenWidth),
                     static_cast<float>(m.targetHeight) / static_cast<float>(m.screenHeight));
  // Whole-pixel offsets keep the bars crisp and the screen's edges on pixel edges.
  m.offsetX = std::floor((static_cast<float>(m.targetWidth) - m.scale * static_cast<float>(m.screenWidth)) / 2);
  m.offsetY = std::floor((static_cast<float>(m.targetHeight) - m.scale * static_cast<float>(m.screenHeight)) / 2);
  return m;
}

Vector2 ScreenMapping::ToTarget(Vector2 screen) const {
  return {offsetX + screen.x * scale, offsetY + (static_cast<float>(screenHeight) - screen.y) * scale};
}

Vector2 ScreenMapping::ToScreen(Vector2 target) const {
  return {(target.x - offsetX) / scale, static_cast<float>(screenHeight) - (target.y - offsetY) / scale};
}

PixelRect ScreenMapping::ToTarget(Rect screen) const {
  // The y axis turns over, so yMax gives the upper edge, the smaller target y.
  Vector2 upperLeft = ToTarget(Vector2{screen.xMin(), screen.yMax()});
  Vector2 lowerRight = ToTarget(Vector2{screen.xMax(), screen.yMin()});
  int x0 = static_cast<int>(std::lround(upperLeft.x)), y0 = static_cast<int>(std::lround(upperLeft.y));
  int x1 = static_cast<int>(std::lround(lowerRight.x)), y1 = static_cast<int>(std::lround(lowerRight.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect ScreenMapping::viewport() const {
  return ToTarget(Rect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
}

PixelRect Intersect(PixelRect a, PixelRect b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a width or height of 0, so empty() is true for the result.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine::sdl
