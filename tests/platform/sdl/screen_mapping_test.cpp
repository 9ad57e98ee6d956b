#include "platform/sdl/screen_mapping.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::sdl::PixelRect;
using engine::sdl::ScreenMapping;

namespace {

TEST(ScreenMappingTest, FitsTheScreenIntoAnyTargetCentredWithBars) {
  struct Case {
    const char* name;
    int targetW, targetH;
    float scale;
    PixelRect viewport;
  };
  // A 1080x1920 screen.
  const Case cases[] = {
      {"same proportions", 540, 960, 0.5f, {0, 0, 540, 960}},
      {"wider: bars left and right", 800, 960, 0.5f, {130, 0, 540, 960}},
      {"taller: bars above and below", 540, 1200, 0.5f, {0, 120, 540, 960}},
      {"larger than the screen", 2160, 3840, 2, {0, 0, 2160, 3840}},
      {"odd leftover: whole-pixel offset", 541, 960, 0.5f, {0, 0, 540, 960}},
  };
  for (const Case& c : cases) {
    ScreenMapping m = ScreenMapping::Fit(1080, 1920, c.targetW, c.targetH);
    EXPECT_FLOAT_EQ(m.scale, c.scale) << c.name;
    EXPECT_EQ(m.viewport(), c.viewport) << c.name;
  }
}

TEST(ScreenMappingTest, TurnsTheScreenUpsideDownAndBackExactly) {
  ScreenMapping m = ScreenMapping::Fit(1080, 1920, 800, 960);
  // The screen's origin is its lower-left corner; the target's its upper left.
  EXPECT_EQ(m.ToTarget(Vector2{0, 0}), (Vector2{130, 960}));
  EXPECT_EQ(m.ToTarget(Vector2{1080, 1920}), (Vector2{670, 0}));
  for (Vector2 p : {Vector2{0, 0}, Vector2{333, 1234}, Vector2{1080, 1920}, Vector2{-50, 2000}}) {
    Vector2 back = m.ToScreen(m.ToTarget(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // Neighbouring rectangles share their edge pixel row: no gap, no overlap.
  PixelRect lower = m.ToTarget(engine::Rect{100, 100, 301, 333});
  PixelRect upper = m.ToTarget(engine::Rect{100, 433, 301, 200});
  EXPECT_EQ(upper.y + upper.h, lower.y);
  // A degenerate target still maps to finite numbers.
  ScreenMapping tiny = ScreenMapping::Fit(1080, 1920, 0, 0);
  EXPECT_GT(tiny.scale, 0);
}

}  // namespace
