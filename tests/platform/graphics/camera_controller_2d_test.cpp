// The 2D camera controller's numeric boundaries: the view stays inside the
// limits in use, and a view larger than the room between two limits is
// centred between them.

#include "platform/graphics/camera_controller_2d.h"

#include <gtest/gtest.h>

#include "platform/engine/object.h"
#include "platform/graphics/camera.h"
#include "support/engine_fixture.h"

namespace {

TEST(NumericBoundariesTest, KeepsTheViewInsideTheLimitsInUse) {
  engine::NumericBoundaries b;
  // A limit acts only while this general switch and the flag of its own side are both on; the last
  // two checks turn off one of each.
  b.useNumericBoundaries = true;
  b.useLeftBoundary = b.useRightBoundary = b.useTopBoundary = b.useBottomBoundary = true;
  b.leftBoundary = -11;
  b.rightBoundary = 11;
  b.topBoundary = 11;
  b.bottomBoundary = -11;
  struct Case {
    const char* name;
    engine::Vector2 centre, half, expected;
  };
  // The view reaches half its size to each side, so with half {4, 7} the centre may lie from -7 to
  // 7 across and from -4 to 4 vertically. A half width of 12 needs 24 units where the room has 22,
  // so the centre goes to the middle, 0.
  const Case cases[] = {
      {"inside", {1, -2}, {4, 7}, {1, -2}},
      {"past the right and top", {9, 10}, {4, 7}, {7, 4}},
      {"past the left and bottom", {-20, -20}, {4, 7}, {-7, -4}},
      {"exactly at the edge", {7, 4}, {4, 7}, {7, 4}},
      {"wider than the room", {5, 0}, {12, 7}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vector2 got = b.Clamp(c.centre, c.half);
    EXPECT_FLOAT_EQ(got.x, c.expected.x);
    EXPECT_FLOAT_EQ(got.y, c.expected.y);
  }
  b.useRightBoundary = false;
  EXPECT_FLOAT_EQ(b.Clamp({50, 0}, {4, 7}).x, 50) << "a side not in use does not bound";
  // The left side is still flagged, so without this the centre would be pulled from -50 to -7.
  b.useNumericBoundaries = false;
  EXPECT_FLOAT_EQ(b.Clamp({-50, 0}, {4, 7}).x, -50) << "limits off";
}

class CameraControllerTest : public testing_support::EngineTest {};

TEST_F(CameraControllerTest, TheScreenSizeIsTheCamerasSizeAndADragMovesTheWorldWithThePointer) {
  engine::Object* object = engine::NewObject("Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  auto* controller = object->AddComponent<engine::CameraController2D>();
  controller->UpdateScreenSize(7);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
  // Read after the size is set, because the world size of a pixel follows from it.
  const float upp = camera->unitsPerPixel();
  // The camera moves against the drag on both axes, which makes the world appear to follow the
  // pointer.
  controller->Pan({100, -50});
  EXPECT_FLOAT_EQ(object->transform()->position().x, -100 * upp);
  EXPECT_FLOAT_EQ(object->transform()->position().y, 50 * upp);
}

}  // namespace
