#include "platform/sdl/fill_shape.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr float kTau = 2 * math::kPi;

std::vector<UnitTriangle> Box(float x0, float y0, float x1, float y1) {
  if (x1 <= x0 || y1 <= y0) return {};
  return {UnitTriangle{Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}},
          UnitTriangle{Vector2{x0, y0}, Vector2{x1, y1}, Vector2{x1, y0}}};
}

// Where a ray from `c` (inside the square) in direction `angle` leaves it.
Vector2 RayExit(Vector2 c, float angle) {
  Vector2 u{std::cos(angle), std::sin(angle)};
  float t = 1e30f;
  if (u.x > 1e-7f) t = std::min(t, (1 - c.x) / u.x);
  if (u.x < -1e-7f) t = std::min(t, -c.x / u.x);
  if (u.y > 1e-7f) t = std::min(t, (1 - c.y) / u.y);
  if (u.y < -1e-7f) t = std::min(t, -c.y / u.y);
  return {std::clamp(c.x + u.x * t, 0.0f, 1.0f), std::clamp(c.y + u.y * t, 0.0f, 1.0f)};
}

float Wrap(float a) {
  a = std::fmod(a, kTau);
  return a < 0 ? a + kTau : a;
}

// The pie of the square about `c` from `start` over `sweep` radians
// (negative: clockwise), as a fan about `c`.
std::vector<UnitTriangle> Pie(Vector2 c, float start, float sweep) {
  std::vector<std::pair<float, Vector2>> rim;  // by angle travelled from the start
  rim.push_back({0.0f, RayExit(c, start)});
  const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  float extent = std::fabs(sweep);
  for (Vector2 k : corners) {
    if (std::fabs(k.x - c.x) < 1e-6f && std::fabs(k.y - c.y) < 1e-6f) continue;
    float angle = std::atan2(k.y - c.y, k.x - c.x);
    float travelled = sweep < 0 ? Wrap(start - angle) : Wrap(angle - start);
    if (travelled > 0 && travelled < extent) rim.push_back({travelled, k});
  }
  rim.push_back({extent, RayExit(c, start + sweep)});
  std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<UnitTriangle> out;
  for (size_t i = 0; i + 1 < rim.size(); ++i) out.push_back({c, rim[i].second, rim[i + 1].second});
  return out;
}

}  // namespace

std::vector<UnitTriangle> FillTriangles(ImageType type, FillMethod method, float fillAmount, int fillOrigin,
                                        bool clockwise) {
  if (type != ImageType::Filled) return Box(0, 0, 1, 1);
  float a = math::Clamp01(fillAmount);
  if (a <= 0) return {};
  int origin = ((fillOrigin % 4) + 4) % 4;
  switch (method) {
    case FillMethod::Horizontal:
      return origin % 2 == 0 ? Box(0, 0, a, 1) : Box(1 - a, 0, 1, 1);
    case FillMethod::Vertical:
      return origin % 2 == 0 ? Box(0, 0, 1, a) : Box(0, 1 - a, 1, 1);
    default:
      break;
  }
  if (a >= 1) return Box(0, 0, 1, 1);
  Vector2 centre;
  float toward;  // the direction into the image from its centre of turning
  float range;   // the angle a full fill covers
  const float q = math::kPi / 2;
  if (method == FillMethod::Radial90) {
    const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float towards[4] = {q / 2, -q / 2, -3 * q / 2, 3 * q / 2};
    centre = centres[origin];
    toward = towards[origin];
    range = q;
  } else if (method == FillMethod::Radial180) {
    const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float towards[4] = {q, 0, -q, 2 * q};
    centre = centres[origin];
    toward = towards[origin];
    range = 2 * q;
  } else {
    // The full turn starts pointing at the origin's side.
    const float sides[4] = {-q, 0, q, 2 * q};
    return Pie({0.5f, 0.5f}, sides[origin], (clockwise ? -1.0f : 1.0f) * kTau * a);
  }
  // A partial turn starts at one edge of its range and sweeps across it.
  float start = clockwise ? toward + range / 2 : toward - range / 2;
  return Pie(centre, start, (clockwise ? -1.0f : 1.0f) * range * a);
}

float CoveredArea(const std::vector<UnitTriangle>& triangles) {
  float area = 0;
  for (const UnitTriangle& t : triangles) {
    Vector2 u = t[1] - t[0], v = t[2] - t[0];
    area += std::fabs(u.x * v.y - u.y * v.x) / 2;
  }
  return area;
}

bool Covers(const std::vector<UnitTriangle>& triangles, Vector2 p) {
  for (const UnitTriangle& t : triangles) {
    auto side = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    if (side(t[0], t[1], t[2]) == 0) continue;  // a sliver covers nothing
    float d0 = side(t[0], t[1], p), d1 = side(t[1], t[2], p), d2 = side(t[2], t[0], p);
    bool hasNeg = d0 < 0 || d1 < 0 || d2<0, hasPos = d0> 0 || d1 > 0 || d2 > 0;
    if (!(hasNeg && hasPos)) return true;
  }
  return false;
}

}  // namespace engine::sdl
