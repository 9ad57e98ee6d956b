/*
 * Small value types for 2D geometry, with vectors, colours, rectangles and affine maps passed and
 * returned by value. Vector3 adds a depth to the plane and converts implicitly from Vector2 with
 * depth 0. Affine2D places objects: TRS builds a map, the product chains maps from the inside out,
 * and Inverse leads back to local coordinates. The == operators compare floats exactly;
 * math::Approximately is there for computed values.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// The factor is not clamped: t = 1.5 between 0 and 10 gives 15. Combine it with Clamp01 where
// overshoot is unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, so for large values, whose neighbouring floats lie further apart than
// epsilon, it amounts to an exact comparison.
inline bool Approximately(float a, float b, float epsilon = 1e-4f) { return std::fabs(a - b) <= epsilon; }
}  // namespace math

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  friend bool operator==(Vector2, Vector2) = default;
  // Component-wise product.
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {math::Lerp(a.x, b.x, t), math::Lerp(a.y, b.y, t)}; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  friend bool operator==(Vector3, Vector3) = default;
  Vector2 xy() const { return {x, y}; }
  static Vector3 one() { return {1, 1, 1}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {math::Lerp(a.x, b.x, t), math::Lerp(a.y, b.y, t), math::Lerp(a.z, b.z, t)};
  }
  static float Distance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }
};

// Four floats (material parameters).
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(Vector4, Vector4) = default;
};

// Colour channels in [0, 1].
struct Color {
  // The default is opaque white, unlike the vectors, which start at zero.
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// A rectangle by its lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // The left and lower edges are inside, the right and upper ones outside, so a point on the
  // border shared by two adjoining rectangles belongs to just one.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend bool operator==(Rect, Rect) = default;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  Vector2 size() const { return {width, height}; }
  // The corners are not sorted; swapped ones give a negative size, and such a rectangle contains
  // no point.
  static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  // The common part of two rectangles (zero size when they do not meet).
  static Rect Intersect(Rect a, Rect b) {
    // Corners (0,0) and (2,2) with sizes 4 by 4 meet in (2,2) sized 2 by 2. Without overlap the
    // difference is negative and is raised to 0, while the corner still holds the larger minimum.
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Objects turn
// only about the view axis, so the plane's map and an added depth describe
// every transform.
struct Affine2D {
  // The defaults form the identity map. (a, b) is where the x axis goes, (c, d) where the y axis
  // goes.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then turns counter-clockwise (with y up), then moves. With scale (2, 1), 90
  // degrees and translation (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2), up
  // to rounding.
  static Affine2D TRS(Vector2 translation, float angleDegrees, Vector2 scale) {
    float r = angleDegrees * math::kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
  }
  // This map applied after `inner`.
  Affine2D operator*(const Affine2D& inner) const {
    // The order matters: for a child inside a parent, the parent's map stands on the left. The
    // inner translation passes through this map's linear part before tx and ty are added.
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and offsets between points.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  // The inverse map; a map that flattens the plane (a zero scale) inverts to
  // the identity, so conversions stay finite.
  Affine2D Inverse() const {
    float det = determinant();
    if (det == 0) return {};
    float id = 1.0f / det;
    Affine2D inv{d * id, -b * id, -c * id, a * id, 0, 0};
    // Undoing p -> L p + t means applying L's inverse to p - t, so the new translation is minus
    // that inverse applied to t. Scale 2 with tx = 6 inverts to scale 0.5 with tx = -3: 8 maps
    // back to 1.
    Vector2 t = inv.ApplyVector({tx, ty});
    inv.tx = -t.x;
    inv.ty = -t.y;
    return inv;
  }
};

}  // namespace engine
