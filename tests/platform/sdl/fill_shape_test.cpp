/*
 * Checks which part of an image a fill covers, worked out as triangles in a unit square with its
 * origin at the lower left. `FillTriangles` makes the shape, `CoveredArea` measures how much of
 * the square it takes and `Covers` tells whether a point lies in it. Area alone would not notice a
 * fill from the wrong side, so the main table checks points as well.
 */
#include "platform/sdl/fill_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::FillMethod;
using engine::ImageType;
using engine::Vector2;
using engine::sdl::CoveredArea;
using engine::sdl::Covers;
using engine::sdl::FillTriangles;

namespace {

TEST(FillShapeTest, ShareAndPlaceOfEveryFill) {
  struct Case {
    const char* name;
    FillMethod method;
    // What an origin means depends on the method: 1 is the right edge for a horizontal fill, the
    // top for a vertical one and the left edge for a half turn. For a quarter turn the numbers
    // stand for corners, 0 the lower left and 2 the upper right.
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vector2> inside;
    std::vector<Vector2> outside;
  };
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, {{0.1f, 0.5f}}, {{0.4f, 0.5f}}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, {{0.9f, 0.5f}}, {{0.6f, 0.5f}}},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.6f, {{0.5f, 0.5f}}, {{0.5f, 0.7f}}},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.6f, {{0.5f, 0.5f}}, {{0.5f, 0.3f}}},
      // Clockwise on screen from the bottom: through the lower left, then the upper left.
      {"full turn from the bottom, clockwise",
       FillMethod::Radial360,
       0,
       true,
       0.25f,
       {{0.3f, 0.2f}, {0.2f, 0.3f}},
       {{0.7f, 0.2f}, {0.3f, 0.8f}}},
      {"full turn from the bottom, counter-clockwise",
       FillMethod::Radial360,
       0,
       false,
       0.25f,
       {{0.7f, 0.2f}},
       {{0.3f, 0.2f}}},
      {"full turn from the top, clockwise", FillMethod::Radial360, 2, true, 0.5f, {{0.8f, 0.5f}}, {{0.2f, 0.5f}}},
      {"full turn from the left, three quarters",
       FillMethod::Radial360,
       3,
       true,
       0.75f,
       {{0.2f, 0.8f}, {0.8f, 0.8f}, {0.8f, 0.2f}},
       {{0.2f, 0.2f}}},
      {"half turn on the bottom edge, clockwise", FillMethod::Radial180, 0, true, 0.5f, {{0.2f, 0.4f}}, {{0.8f, 0.4f}}},
      {"half turn on the left edge, clockwise", FillMethod::Radial180, 1, true, 0.5f, {{0.4f, 0.8f}}, {{0.4f, 0.2f}}},
      {"quarter turn about the lower left, clockwise",
       FillMethod::Radial90,
       0,
       true,
       0.5f,
       {{0.2f, 0.8f}},
       {{0.8f, 0.2f}}},
      {"quarter turn about the lower left, counter-clockwise",
       FillMethod::Radial90,
       0,
       false,
       0.5f,
       {{0.8f, 0.2f}},
       {{0.2f, 0.8f}}},
      {"quarter turn about the upper right, clockwise",
       FillMethod::Radial90,
       2,
       true,
       0.5f,
       {{0.8f, 0.2f}},
       {{0.2f, 0.8f}}},
  };
  for (const Case& c : cases) {
    auto tris = FillTriangles(ImageType::Filled, c.method, c.amount, c.origin, c.clockwise);
    // The amounts are ones where the covered share equals the amount.
    EXPECT_NEAR(CoveredArea(tris), c.amount, 1e-4) << c.name;
    for (Vector2 p : c.inside) EXPECT_TRUE(Covers(tris, p)) << c.name << ": (" << p.x << ", " << p.y << ") is filled";
    for (Vector2 p : c.outside)
      EXPECT_FALSE(Covers(tris, p)) << c.name << ": (" << p.x << ", " << p.y << ") is not filled";
  }
}

TEST(FillShapeTest, RadialSharesAreOfTheAngleNotTheArea) {
  // A quarter turn about a corner of a square reaches the far corner at half
  // way, where half the square is covered; at a third of the way less.
  auto third = FillTriangles(ImageType::Filled, FillMethod::Radial90, 1.0f / 3, 0, true);
  // A third of a quarter turn is 30 degrees. The covered triangle has sides 1 and tan 30, about
  // 0.577, so its area is about 0.289, less than the third that the amount names.
  EXPECT_NEAR(CoveredArea(third), 0.5f * std::tan(engine::math::kPi / 6), 1e-4);
}

// Amounts outside 0 to 1 act like the nearest end, so -1 covers nothing and 2 the whole square.
// Types other than `Filled` cover everything, whatever their amount.
TEST(FillShapeTest, EdgeAmountsAndOtherTypes) {
  struct Case {
    const char* name;
    ImageType type;
    FillMethod method;
    float amount;
    float area;
  };
  const Case cases[] = {
      {"nothing filled", ImageType::Filled, FillMethod::Radial360, 0, 0},
      {"below nothing", ImageType::Filled, FillMethod::Horizontal, -1, 0},
      {"all filled", ImageType::Filled, FillMethod::Radial360, 1, 1},
      {"beyond all", ImageType::Filled, FillMethod::Radial180, 2, 1},
      {"almost all of a full turn", ImageType::Filled, FillMethod::Radial360, 0.999f, 0.999f},
      {"a simple image ignores its fill", ImageType::Simple, FillMethod::Horizontal, 0.2f, 1},
      {"so does a sliced one", ImageType::Sliced, FillMethod::Radial90, 0, 1},
  };
  // The tolerance is wider than in the first table because at 0.999 of a full turn the area is
  // only close to the amount: the open sliver takes about 0.0008 of the square, not 0.001.
  for (const Case& c : cases)
    EXPECT_NEAR(CoveredArea(FillTriangles(c.type, c.method, c.amount, 0, true)), c.area, 1e-3) << c.name;
  // Origins beyond the four wrap round instead of reading out of bounds.
  EXPECT_NEAR(CoveredArea(FillTriangles(ImageType::Filled, FillMethod::Radial90, 0.5f, 7, true)), 0.5f, 1e-4);
  // A negative origin needs more than a remainder, since -1 % 4 is -1 in C++. Half a quarter turn
  // covers half the square from any corner, so the area holds wherever the origin wraps to.
  EXPECT_NEAR(CoveredArea(FillTriangles(ImageType::Filled, FillMethod::Radial90, 0.5f, -1, true)), 0.5f, 1e-4);
}

}  // namespace
