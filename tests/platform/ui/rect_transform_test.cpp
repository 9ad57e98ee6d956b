/*
 * Checks rect placement, transform conversions, screen canvases, layout groups and scrolling
 * against positions worked out by hand. The tests build small object trees with UiObject and
 * RectSpec, then read the result back as a world rectangle through WorldRect and ExpectRect, or as
 * points from the transform and camera. Tests that depend on the screen set its size first,
 * because canvas scale and camera pixels per unit follow from it. Layout results are read after an
 * explicit rebuild.
 */
#include <gtest/gtest.h>

#include "platform/graphics/camera.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/scroll_rect.h"
#include "support/engine_fixture.h"
#include "ui_helpers.h"

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using ui_test::RectSpec;
using ui_test::UiObject;
using ui_test::WorldRect;

namespace {

class RectTransformTest : public testing_support::EngineTest {};

// Compares each component within a thousandth, since positions pass through float anchor, pivot
// and scale arithmetic. The label in `what` tells which table row or step failed.
void ExpectRect(Rect actual, Rect expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectInItsParent) {
  // A 200 x 100 parent whose lower-left corner is at the world origin.
  engine::Object* parent = UiObject(nullptr, "Parent", RectSpec().Pivot({0, 0}).Size({200, 100}));
  struct Case {
    const char* name;
    RectSpec spec;
    Rect world;
  };
  // Take the margins row: the anchors span the full 200 x 100, the size is added to that span,
  // giving 180 x 90, and centring leaves 10 and 5 at the edges. In the last row the pivot sits a
  // quarter along the anchor span, 50, plus the offset 4, so at 54; the width is 200 - 40 = 160,
  // and a quarter of it lies left of the pivot, so the left edge is 54 - 40 = 14.
  const Case cases[] = {
      {"centred point anchor", RectSpec().Pos({0, 0}).Size({50, 20}), {75, 40, 50, 20}},
      {"centred, moved", RectSpec().Pos({10, -5}).Size({50, 20}), {85, 35, 50, 20}},
      {"stretched with margins", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({-20, -10}), {10, 5, 180, 90}},
      {"upper-left corner, pivot upper left",
       RectSpec().AnchorMin({0, 1}).AnchorMax({0, 1}).Pivot({0, 1}).Pos({10, -5}).Size({30, 20}),
       {10, 75, 30, 20}},
      {"lower-right corner, pivot lower right",
       RectSpec().AnchorMin({1, 0}).AnchorMax({1, 0}).Pivot({1, 0}).Size({30, 20}),
       {170, 0, 30, 20}},
      {"top strip of fixed height",
       RectSpec().AnchorMin({0, 1}).AnchorMax({1, 1}).Pivot({0.5f, 1}).Size({0, 50}),
       {0, 50, 200, 50}},
      {"horizontal stretch, pivot off centre",
       RectSpec().AnchorMin({0, 0.5f}).AnchorMax({1, 0.5f}).Pivot({0.25f, 0.5f}).Pos({4, 0}).Size({-40, 10}),
       {14, 45, 160, 10}},
  };
  // The children pile up under one parent, which is harmless here because no layout group is
  // present to move siblings.
  for (const Case& c : cases) {
    engine::Object* child = UiObject(parent, c.name, c.spec);
    ExpectRect(WorldRect(child), c.world, c.name);
  }
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionDescribeTheSamePlace) {
  // The parent keeps the default centre pivot, so its upper-right corner is at (100, 50) in its
  // own space. That is the child's local position while its anchored offset is zero.
  engine::Object* parent = UiObject(nullptr, "Parent", RectSpec().Size({200, 100}));
  engine::Object* child = UiObject(parent, "Child", RectSpec().AnchorMin({1, 1}).AnchorMax({1, 1}).Size({10, 10}));
  auto* rt = child->rectTransform();
  EXPECT_EQ(rt->localPosition(), (Vector3{100, 50, 0}));
  // Setting the local position has to rewrite the anchored offset: 90 - 100 and 40 - 50 give -10
  // each. Depth has no anchored counterpart and must survive as 3.
  rt->set_localPosition({90, 40, 3});
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-10, -10}));
  EXPECT_EQ(rt->localPosition(), (Vector3{90, 40, 3}));
}

TEST_F(RectTransformTest, WorldAndLocalPointsConvertBothWaysThroughScaleAndRotation) {
  engine::Object* a = engine::NewObject("A");
  a->transform()->set_localPosition({10, 20, 1});
  a->transform()->set_localAngle(90);
  a->transform()->set_localScale({2, 2, 1});
  engine::Object* b = a->CreateChild("B");
  b->transform()->set_localPosition({5, 0, 2});
  // 5 along A's x, turned a quarter and doubled: 10 up from A.
  Vector3 world = b->transform()->position();
  // The sine and cosine of a quarter turn are not exact in float, so x and y are compared with a
  // tolerance. Depth is untouched by the turn and has scale 1, so it is the plain sum 1 + 2.
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 30, 1e-4);
  EXPECT_FLOAT_EQ(world.z, 3);
  EXPECT_FLOAT_EQ(b->transform()->angle(), 90);
  Vector3 back = a->transform()->InverseTransformPoint(world);
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  // Re-parenting with the world position kept.
  engine::Object* c = engine::NewObject("C");
  c->transform()->set_position({-7, 4, 0});
  // Keeping the world pose means the new local angle has to cancel the parent's 90 degrees, hence
  // -90.
  c->transform()->SetParent(a->transform(), true);
  EXPECT_NEAR(c->transform()->position().x, -7, 1e-4);
  EXPECT_NEAR(c->transform()->position().y, 4, 1e-4);
  EXPECT_NEAR(c->transform()->localAngle(), -90, 1e-4);
  // Under A the local position had become (-8, 8.5): the offset (-17, -16) turned back a quarter
  // and halved. Detaching without keeping the world position leaves those numbers in place, so x
  // reads -8 instead of -7.
  c->transform()->SetParent(nullptr, false);
  EXPECT_NE(c->transform()->position().x, -7) << "without keeping the world position the local values stay";
}

TEST_F(RectTransformTest, ScreenCanvasCoversTheScreenInCanvasUnits) {
  eng().SetScreenSize(540, 960);
  engine::Object* root = ui_test::OverlayCanvas("Canvas");
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  // Both axes give the same ratio, 540 / 1080 and 960 / 1920, so the result does not depend on how
  // the scaler weighs width against height. The canvas then measures 540 / 0.5 by 960 / 0.5 units.
  EXPECT_FLOAT_EQ(root->GetComponent<engine::Canvas>()->scaleFactor(), 0.5f);
  EXPECT_EQ(root->rectTransform()->size(), (Vector2{1080, 1920}));
  // The corner element spans 980 to 1080 and 1870 to 1920 in canvas units. Halving that gives the
  // pixel rectangle starting at (490, 935).
  engine::Object* corner =
      UiObject(root, "TopRight", RectSpec().AnchorMin({1, 1}).AnchorMax({1, 1}).Pivot({1, 1}).Size({100, 50}));
  // Overlay world units are screen pixels.
  ExpectRect(WorldRect(corner), {490, 935, 50, 25}, "upper-right corner of the screen");
}

TEST_F(RectTransformTest, AScreenCanvasHeldByAPlainObjectStillCoversTheScreen) {
  eng().SetScreenSize(540, 960);
  // A manager object, moved and scaled, holding its canvas as a child.
  engine::Object* manager = engine::NewObject("Manager");
  manager->transform()->set_localPosition({30, -40, 0});
  manager->transform()->set_localScale({2, 2, 1});
  engine::Object* root = ui_test::OverlayCanvas("Canvas");
  // The local values are kept here, so an ordinary child would pick up the manager's offset and
  // doubling. The expected rectangles equal those without a manager, which shows that the canvas
  // sets its own world placement.
  root->transform()->SetParent(manager->transform(), false);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  engine::Object* corner =
      UiObject(root, "TopRight", RectSpec().AnchorMin({1, 1}).AnchorMax({1, 1}).Pivot({1, 1}).Size({100, 50}));
  ExpectRect(WorldRect(root), {0, 0, 540, 960}, "the canvas");
  ExpectRect(WorldRect(corner), {490, 935, 50, 25}, "upper-right corner of the screen");
}

TEST_F(RectTransformTest, CameraConvertsWorldScreenAndCanvasLocalPoints) {
  eng().SetScreenSize(1080, 1920);
  engine::Object* camObject = engine::NewObject("Camera");
  camObject->transform()->set_position({10, 0, -10});
  auto* cam = camObject->AddComponent<engine::Camera>();
  // The orthographic size is half the visible height in world units, so 1920 pixels over 19.2
  // units gives 100 pixels a unit.
  cam->orthographicSize = 9.6f;  // 100 pixels a unit
  EXPECT_EQ(cam->WorldToScreenPoint({10, 0, 0}).xy(), (Vector2{540, 960}));
  // One unit right of and two below the camera's centre: 540 + 100 and 960 - 200.
  Vector3 screen = cam->WorldToScreenPoint({11, -2, 0});
  EXPECT_NEAR(screen.x, 640, 1e-3);
  EXPECT_NEAR(screen.y, 760, 1e-3);
  // The third component is the distance from the camera. It stands at z -10, so 10 reaches the
  // plane z 0 that the first conversion started from.
  Vector3 world = cam->ScreenToWorldPoint({640, 760, 10});
  EXPECT_NEAR(world.x, 11, 1e-4);
  EXPECT_NEAR(world.y, -2, 1e-4);

  // A canvas shown by that camera: screen points map into its local space.
  engine::Object* root = engine::NewObject("Canvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  engine::Object* panel = UiObject(root, "Panel", RectSpec().Pos({100, 200}).Size({40, 40}));
  Vector2 local;
  // The panel's centre is 100 right of and 200 above the screen centre, at pixel (640, 1160). The
  // point (650, 1170) is therefore (10, 10) from its pivot. The assertion ends the test on
  // failure, so `local` is read after a successful conversion.
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel->rectTransform(), {650, 1170}, cam,
                                                                               &local));
  EXPECT_NEAR(local.x, 10, 1e-2);
  EXPECT_NEAR(local.y, 10, 1e-2);
  Vector2 back = engine::RectTransformUtility::WorldToScreenPoint(cam, panel->transform()->position());
  EXPECT_NEAR(back.x, 640, 1e-2);
  EXPECT_NEAR(back.y, 1160, 1e-2);
}

TEST_F(RectTransformTest, LayoutGroupsPlaceChildrenAndFitTheirContent) {
  // With the pivot at the upper-left and no parent, the list's top edge stays at world y 0 while
  // the fitter changes its height. Rows therefore lie at negative y.
  engine::Object* list = UiObject(nullptr, "List", RectSpec().Pivot({0, 1}).Size({200, 0}));
  auto* vertical = list->AddComponent<engine::VerticalLayoutGroup>();
  vertical->padding.left = 5;
  vertical->padding.top = 10;
  vertical->spacing = 4;
  list->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  engine::Object* rows[3];
  for (int i = 0; i < 3; ++i) rows[i] = UiObject(list, "Row" + std::to_string(i), RectSpec().Size({100, 30}));
  rows[1]->SetActive(false);  // inactive children take no place
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // The top padding, two active rows and one gap make 74. A hidden row that still counted would
  // add another 34.
  EXPECT_FLOAT_EQ(list->rectTransform()->size().y, 10 + 30 + 4 + 30);
  ExpectRect(WorldRect(rows[0]), {5, -40, 100, 30}, "first row under the top padding");
  // The third row begins 10 + 30 + 4 = 44 down and is 30 high, so its lower edge is at -74.
  ExpectRect(WorldRect(rows[2]), {5, -74, 100, 30}, "the next active row after the spacing");

  engine::Object* grid = UiObject(nullptr, "Grid", RectSpec().Pivot({0, 1}).Size({300, 300}));
  auto* g = grid->AddComponent<engine::GridLayoutGroup>();
  g->cellSize = {50, 40};
  g->spacing = {10, 5};
  g->constraint = engine::GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  engine::Object* cells[3];
  // The cells start at 7 x 7 so that the check also proves the grid imposes its own cell size.
  for (int i = 0; i < 3; ++i) cells[i] = UiObject(grid, "Cell" + std::to_string(i), RectSpec().Size({7, 7}));
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // With two columns, index 1 sits at x 50 + 10 = 60. Index 2 wraps to the next row, whose top is
  // 40 + 5 = 45 down and whose lower edge is at -85.
  ExpectRect(WorldRect(cells[1]), {60, -40, 50, 40}, "second column of the first row");
  ExpectRect(WorldRect(cells[2]), {0, -85, 50, 40}, "first column of the second row");
}

TEST_F(RectTransformTest, ScrollViewNormalisedPositionMovesTheContent) {
  engine::Object* view = UiObject(nullptr, "View", RectSpec().Size({100, 100}));
  engine::Object* content =
      UiObject(view, "Content", RectSpec().AnchorMin({0, 1}).AnchorMax({1, 1}).Pivot({0.5f, 1}).Size({0, 500}));
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  std::vector<float> seen;
  // The listener is added before any move, and the final check expects exactly two entries, so
  // reading the position must not raise the event.
  scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v.y); });
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "content top at the view top";
  // Content of 500 in a view of 100 leaves 400 to scroll. Position 1 is the top and 0 the bottom,
  // so the offset is (1 - position) * 400: 400 at 0 and 200 at one half.
  scroll->set_verticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, 400);
  scroll->set_verticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, 200);
  EXPECT_EQ(seen, (std::vector<float>{0, 0.5f}));
}

}  // namespace
