/*
 * Checks what the UI draw list contains, in which order, and what a point on the screen hits. Each
 * test builds canvases and objects through the UI helpers, then calls DrawList::Build or
 * HitTest::At, with no frame stepped in between, and compares the result with positions worked out
 * by hand. Changes made to the tree between two calls must show in the next result. The last test
 * follows mask holes from material properties to screen pixels.
 */
#include "platform/ui/draw_list.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "ui_helpers.h"

using engine::Vector2;
using ui_test::OverlayCanvas;
using ui_test::RectSpec;
using ui_test::UiObject;

namespace {

class DrawListTest : public testing_support::EngineTest {
 protected:
  // A fixed size puts the screen's centre at (500, 500), from which the expected rectangles and
  // tap points below are computed.
  void SetUp() override { eng().SetScreenSize(1000, 1000); }
  static engine::Object* ImageObject(engine::Object* parent, const std::string& name, RectSpec spec = {}) {
    engine::Object* o = UiObject(parent, name, spec);
    o->AddComponent<engine::Image>();
    return o;
  }
  // Reduces the list to names in drawing order, so the first name is drawn first and lies beneath
  // the later ones.
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& item : engine::DrawList::Build()) out.push_back(item.name);
    return out;
  }
};

TEST_F(DrawListTest, OrderIsLayerThenOrderThenHierarchy) {
  engine::Object* a = OverlayCanvas("A", "UILayer", 5);
  // The highest order of all, yet drawn first: the layer is compared before the order, and Default
  // comes before UILayer and UITop.
  engine::Object* b = OverlayCanvas("B", "Default", 100);
  engine::Object* c = OverlayCanvas("C", "UITop", 0);
  engine::Object* d = OverlayCanvas("D", "UILayer", 3);
  engine::Object* e = OverlayCanvas("E", "UILayer", 3);  // same place as D: met later, drawn later
  ImageObject(a, "a");
  engine::Object* b1 = ImageObject(b, "b1");
  ImageObject(b1, "b1.child");
  ImageObject(b, "b2");
  // A nested canvas draws with its parent unless it overrides the sorting.
  engine::Object* plainNested = ImageObject(b, "b3");
  plainNested->AddComponent<engine::Canvas>();
  engine::Object* lifted = ImageObject(b, "b4");
  auto* liftedCanvas = lifted->AddComponent<engine::Canvas>();
  // With the override on, b4 leaves its parent's place and sorts by its own layer and order,
  // landing after C, whose order in UITop is 0.
  liftedCanvas->overrideSorting = true;
  liftedCanvas->sortingLayerName = "UITop";
  liftedCanvas->sortingOrder = 1;
  ImageObject(c, "c");
  ImageObject(d, "d");
  ImageObject(e, "e");
  engine::Object* hidden = ImageObject(d, "hidden");
  // Neither an inactive object nor a disabled image may leave an entry in the list.
  hidden->SetActive(false);
  ImageObject(d, "disabled")->GetComponent<engine::Image>()->set_enabled(false);

  EXPECT_EQ(Names(), (std::vector<std::string>{"b1", "b1.child", "b2", "b3", "d", "e", "a", "c", "b4"}));

  // Moving a popup's canvas up is all it takes to draw it above the rest.
  b->GetComponent<engine::Canvas>()->sortingLayerName = "UITop";
  // Reordering siblings carries the subtree along: b1.child still comes right after b1.
  b1->SetAsLastSibling();
  EXPECT_EQ(Names(), (std::vector<std::string>{"d", "e", "a", "c", "b4", "b2", "b3", "b1", "b1.child"}));
}

TEST_F(DrawListTest, ItemsCarryScreenRectColourAlphaAndKindData) {
  engine::Object* root = OverlayCanvas("Canvas");
  // The centre lands at (600, 500), so a size of 200 by 100 gives a rectangle with its corner at
  // (500, 450).
  engine::Object* panel = UiObject(root, "Panel", RectSpec().Pos({100, 0}).Size({200, 100}));
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.5f;
  auto* image = panel->AddComponent<engine::Image>();
  image->color = {1, 0, 0, 0.8f};
  image->type = engine::ImageType::Filled;
  // Deliberately out of range, to show that the item carries the limited value and not the raw
  // one.
  image->fillAmount = 1.5f;
  image->GetMaterial().SetFloat("_SilderX0", 120);
  engine::Object* label = UiObject(panel, "Label", RectSpec().Size({50, 20}));
  auto* text = label->AddComponent<engine::Text>();
  text->text = "Hello";
  text->fontSize = 30;

  auto items = engine::DrawList::Build();
  // Only the image and the text make items; the canvas and the group add none. The parent's image
  // comes before the child's text, which fixes the indexes below.
  ASSERT_EQ(items.size(), 2u);
  const auto& img = items[0];
  EXPECT_EQ(img.kind, engine::DrawItem::Kind::Image);
  EXPECT_EQ(img.screenRect, (engine::Rect{500, 450, 200, 100}));
  // 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(img.color.a, 0.4f) << "the group's alpha multiplies the colour's";
  EXPECT_FLOAT_EQ(img.fillAmount, 1) << "clamped";
  ASSERT_TRUE(img.material);
  EXPECT_FLOAT_EQ(img.material->GetFloat("_SilderX0"), 120);
  const auto& txt = items[1];
  EXPECT_EQ(txt.kind, engine::DrawItem::Kind::Text);
  EXPECT_EQ(txt.text, "Hello");
  EXPECT_EQ(txt.fontSize, 30);
  // Centred on the panel at (600, 500): 600 - 25 = 575 and 500 - 10 = 490.
  EXPECT_EQ(txt.screenRect, (engine::Rect{575, 490, 50, 20}));
}

TEST_F(DrawListTest, HitTestFindsTheTopmostTargetAndRespectsGroupsAndMasks) {
  engine::Object* map = OverlayCanvas("Map", "Default", 0);
  engine::Object* play = ImageObject(map, "Play", RectSpec().Size({200, 200}));
  play->AddComponent<engine::Button>();
  engine::Object* popup = OverlayCanvas("Popup", "UILayer", 3);
  // Anchors at opposite corners with a size of 0 stretch the backdrop over the whole screen, so it
  // lies under every point tested while the popup takes rays.
  ImageObject(popup, "Backdrop", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}));
  engine::Object* body = ImageObject(popup, "Body", RectSpec().Pos({300, 0}).Size({200, 200}));
  engine::Object* label = UiObject(body, "Label", RectSpec().Size({100, 100}));
  label->AddComponent<engine::Text>()->raycastTarget = false;

  auto at = [](Vector2 p) {
    // A hit converts to false when nothing was found, and its target must be read only after that
    // check.
    auto hit = engine::HitTest::At(p);
    return hit ? hit.target->name() : std::string("(nothing)");
  };
  EXPECT_EQ(at({500, 500}), "Backdrop") << "the backdrop covers the button beneath";
  EXPECT_EQ(at({800, 500}), "Body") << "a label that takes no rays lets them through to its parent";

  auto* group = popup->AddComponent<engine::CanvasGroup>();
  // One flag on the popup's root takes the backdrop, the body and the label out of hit testing, so
  // the search goes on to the canvas beneath.
  group->blocksRaycasts = false;
  EXPECT_EQ(at({500, 500}), "Play");
  EXPECT_EQ(at({10, 10}), "(nothing)");
  group->blocksRaycasts = true;
  group->alpha = 0;
  EXPECT_EQ(at({500, 500}), "Backdrop") << "an invisible cover still takes taps";

  // Masked content is hit only inside the mask.
  popup->SetActive(false);
  engine::Object* view = UiObject(map, "View", RectSpec().Pos({0, 300}).Size({200, 100}));
  view->AddComponent<engine::RectMask2D>();
  // The view spans y 750 to 850 and the row 650 to 950. The point at 820 is inside both, the one
  // at 900 inside the row alone.
  ImageObject(view, "Row", RectSpec().Size({100, 300}));
  EXPECT_EQ(at({500, 820}), "Row");
  EXPECT_EQ(at({500, 900}), "(nothing)") << "the part of the row outside the view is clipped";
  auto items = engine::DrawList::Build();
  // The popup is inactive, so the row, the last child of the map, is the last item. The check
  // comes first because the next line dereferences the optional.
  ASSERT_TRUE(items.back().clip.has_value());
  EXPECT_EQ(*items.back().clip, (engine::Rect{400, 750, 200, 100}));
}

// The mask shaders' holes come out in screen pixels, from the units of the
// canvas (here scaled by half), each shader reading the slots of its kinds.
TEST_F(DrawListTest, MaskMaterialsListTheirHolesInScreenPixels) {
  eng().SetScreenSize(540, 960);
  engine::Object* root = OverlayCanvas("Canvas");
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  // Width and height both give a scale of 540 / 1080 = 960 / 1920 = 0.5, so the result does not
  // depend on which of them the scaler matches.
  scaler->referenceResolution = {1080, 1920};
  engine::Object* cover = ImageObject(root, "Cover", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}));
  engine::Material& m = cover->GetComponent<engine::Image>()->GetMaterial();
  m.SetVector("_Center0", {100, -200, 0, 0});
  m.SetFloat("_SilderX0", 80);
  m.SetFloat("_SilderY0", 40);
  m.SetVector("_Center2", {300, 300, 0, 0});  // no size: no hole
  m.SetVector("_RectCenter1", {0, 0, 0, 0});
  m.SetFloat("_RectSliderX1", 50);
  m.SetFloat("_RectSliderY1", 30);
  // From the centre of the screen at (270, 480): 270 + 100 * 0.5 = 320 and 480 - 200 * 0.5 = 380.
  // The sizes 80 and 40 are halved in the same way.
  const engine::MaskHole circle{engine::MaskHole::Kind::Circle, {320, 380}, {40, 20}};
  const engine::MaskHole rect{engine::MaskHole::Kind::Rect, {270, 480}, {25, 15}};

  struct Case {
    const char* shader;
    std::vector<engine::MaskHole> holes;
  };
  // The same property values serve every case, so only the shader name decides which holes appear.
  // Order counts in the comparison: circles come before rectangles.
  for (const Case& c : {Case{"UI/Default", {}}, Case{"UI/Mask_Circle", {circle}}, Case{"UI/Mask_TwoCircle", {circle}},
                        Case{"UI/Mask_Rect", {rect}}, Case{"UI/Mask_CircleRect", {circle, rect}},
                        Case{"UI/Mask_Full", {circle, rect}}}) {
    SCOPED_TRACE(c.shader);
    m.shader = c.shader;
    auto items = engine::DrawList::Build();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].holes, c.holes);
  }
}

}  // namespace
