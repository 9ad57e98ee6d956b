/*
 * Converts and combines colours, and derives a repeatable placeholder colour from a name's hash.
 */
#include "platform/sdl/colors.h"

#include <cmath>

namespace engine::sdl {

namespace {
// Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }
}  // namespace

Rgba8 ToRgba8(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color PlaceholderTint(std::string_view spriteName) {
  if (spriteName.empty()) return {0.85f, 0.85f, 0.85f, 1};
  // FNV-1a picks a hue; saturation and value stay light.
  uint32_t h = 2166136261u;
  // The cast keeps bytes above 127 from being sign-extended, so a name hashes alike where char is
  // signed or unsigned.
  for (char ch : spriteName) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
  // The whole part picks one of six hue sectors: a remainder of 90 gives 1.5, sector 1.
  float hue = static_cast<float>(h % 360u) / 60.0f;
  const float s = 0.35f, v = 0.95f;
  // c is 0.3325 and m 0.6175, so channels lie between 0.6175 and 0.95.
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

}  // namespace engine::sdl
