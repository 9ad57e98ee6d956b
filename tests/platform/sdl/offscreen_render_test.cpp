/*
 * Builds small interfaces, renders them into an image in memory and compares single pixels with
 * colours worked out by hand. The path is the same in most tests: objects are placed on a canvas,
 * the engine is stepped, `DrawList::Build` lists what to draw, and an `OffscreenFrame` paints it.
 * Probes are taken from the items' own screen rects, so the picture is held against the draw list
 * and not against fixed pixel places. Where layers overlap, `Blend` gives the expected mix.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/sdl/colors.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_helpers.h"
#include "sdl_fixture.h"

using engine::Color;
using engine::Vector2;
using engine::sdl::Rgba8;
using sdl_test::Blend;
using sdl_test::Expected;
using sdl_test::ItemNamed;
using sdl_test::Near;
using sdl_test::PointIn;
using ui_test::OverlayCanvas;
using ui_test::RectSpec;
using ui_test::UiObject;

namespace {

const Color kBackground{0.2f, 0.4f, 0.8f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kYellow{1, 1, 0, 1};
const Color kWhite{1, 1, 1, 1};

// A 4x4 atlas with one colour a quadrant, rows from the top: red upper
// left, green upper right, blue lower left, yellow lower right.
std::shared_ptr<engine::Texture> QuadrantTexture() {
  auto t = std::make_shared<engine::Texture>();
  t->name = "quadrants";
  t->width = t->height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Row 0 is the top row, so y below 2 is the upper half. A sprite rect counts from the bottom
      // instead, which makes {0, 0, 2, 2} the blue quadrant and {2, 2, 2, 2} the green one.
      Color c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kYellow);
      Rgba8 p = engine::sdl::ToRgba8(c);
      t->pixels.insert(t->pixels.end(), {p.r, p.g, p.b, p.a});
    }
  return t;
}

// A null texture is allowed and gives a sprite that is drawn as a placeholder, tinted by its name.
std::shared_ptr<engine::Sprite> MakeSprite(std::string name, std::shared_ptr<engine::Texture> texture,
                                           engine::Rect rect) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  return s;
}

class OffscreenRenderTest : public sdl_test::SdlTest {
 protected:
  // Twice the 540 x 960 frame that several tests use, so 200 units become 100 pixels there.
  void SetUp() override { eng().SetScreenSize(1080, 1920); }

  static engine::Image* ImageAt(engine::Object* parent, const std::string& name, RectSpec spec, Color color) {
    auto* image = UiObject(parent, name, spec)->AddComponent<engine::Image>();
    image->color = color;
    return image;
  }
  static engine::Image* Filled(engine::Object* parent, const std::string& name, RectSpec spec,
                               engine::FillMethod method, int origin, float amount) {
    // White leaves the covered part plain white, so a probe tells filled from unfilled by colour
    // alone.
    engine::Image* image = ImageAt(parent, name, spec, kWhite);
    image->type = engine::ImageType::Filled;
    image->fillMethod = method;
    image->fillOrigin = origin;
    image->fillAmount = amount;
    return image;
  }

  // The sample interface: a main canvas with images of every kind, a label,
  // a faded group, a clipped scroll view and a button; over it a popup
  // canvas on a higher layer with a half-dark backdrop and its own button.
  void BuildScene() {
    auto atlas = QuadrantTexture();
    engine::Object* main = OverlayCanvas("Main", "Default", 10);
    // Anchors at opposite corners with a size of zero make a rect exactly as large as its parent.
    // The other full-screen images here are made the same way.
    ImageAt(main, "Background", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}), kBackground);
    ImageAt(main, "Red", RectSpec().Pos({-300, 700}).Size({200, 200}), kRed);
    ImageAt(main, "Atlas", RectSpec().Pos({0, 700}).Size({200, 200}), kWhite)->sprite =
        MakeSprite("quad_full", atlas, {0, 0, 4, 4});
    // Turned an eighth: drawn as triangles instead of an upright rectangle.
    engine::Image* turned = ImageAt(main, "Turned", RectSpec().Pos({-300, -750}).Size({200, 200}), kWhite);
    turned->sprite = MakeSprite("quad_green", atlas, {2, 2, 2, 2});
    turned->rectTransform()->set_localAngle(45);
    ImageAt(main, "Corner", RectSpec().Pos({300, 700}).Size({200, 200}), kWhite)->sprite =
        MakeSprite("quad_lower_left", atlas, {0, 0, 2, 2});
    // The tint multiplies the texture: yellow (1, 1, 0) times (1, 0.5, 0) gives (1, 0.5, 0), a
    // colour that neither has unless both are applied.
    ImageAt(main, "Tinted", RectSpec().Pos({-300, 450}).Size({200, 200}), {1, 0.5f, 0, 1})->sprite =
        MakeSprite("quad_yellow", atlas, {2, 0, 2, 2});
    ImageAt(main, "Placeholder", RectSpec().Pos({100, 450}).Size({400, 160}), kWhite)->sprite =
        MakeSprite("btn_missing", nullptr, {0, 0, 400, 160});

    auto* label = UiObject(main, "Label", RectSpec().Pos({0, 200}).Size({600, 160}))->AddComponent<engine::Text>();
    label->text = "Hello";
    label->fontSize = 80;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = {0, 0, 0, 1};

    // With origin 0 the horizontal fill starts at the left, and the quarter turn below starts at
    // the bottom and goes through the lower left.
    Filled(main, "FillHorizontal", RectSpec().Pos({-300, -50}).Size({200, 200}), engine::FillMethod::Horizontal, 0,
           0.5f);
    Filled(main, "FillRadial", RectSpec().Pos({0, -50}).Size({200, 200}), engine::FillMethod::Radial360, 0, 0.25f);
    engine::Object* faded = UiObject(main, "Faded", RectSpec().Pos({300, -50}).Size({200, 200}));
    // The alpha is set on the group and not on the image, so the child has to take it over from
    // its parent.
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    // An opaque texture still blends when its tint is not opaque.
    ImageAt(faded, "FadedRed", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}), kWhite)->sprite =
        MakeSprite("quad_red", atlas, {0, 2, 2, 2});

    engine::Object* view = UiObject(main, "View", RectSpec().Pos({-200, -450}).Size({300, 300}));
    view->AddComponent<engine::RectMask2D>();
    // Content twice the view's height, hanging below and above it.
    ImageAt(view, "Content", RectSpec().Size({300, 900}), kGreen);

    ImageAt(main, "Play", RectSpec().Pos({250, -450}).Size({300, 150}), {0.9f, 0.6f, 0.1f, 1})
        ->gameObject()
        ->AddComponent<engine::Button>();

    // The main canvas has the higher order, 10 against 0, yet the popup must cover it: the sorting
    // layer counts before the order.
    engine::Object* popup = OverlayCanvas("Popup", "UILayer", 0);
    engine::Image* backdrop =
        ImageAt(popup, "Backdrop", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}), {0, 0, 0, 0.5f});
    ImageAt(backdrop->gameObject(), "Close", RectSpec().Pos({0, -750}).Size({300, 150}), kWhite)
        ->gameObject()
        ->AddComponent<engine::Button>();
  }
};

TEST_F(OffscreenRenderTest, SampleSceneAppearsWhereTheDrawListSaysItIs) {
  BuildScene();
  Step();
  // The same proportions as the screen at half its size, so there are no bars and every probe maps
  // straight to a pixel.
  engine::sdl::OffscreenFrame frame(540, 960);
  auto items = engine::DrawList::Build();
  frame.Render(items, 1080, 1920);
  auto png = sdl_test::ArtefactPath("offscreen_sample_scene.png");
  frame.SavePng(png);
  std::cout << "screenshot: " << png.string() << std::endl;
  RecordProperty("screenshot", png.string());

  // Everything on the main canvas lies under the popup's half-dark backdrop.
  const Color backdrop{0, 0, 0, 0.5f};
  // The backdrop is black at one half, so it halves each channel of what lies below: red (1, 0, 0)
  // is expected as (0.5, 0, 0).
  auto under = [&](Color c) { return Blend(backdrop, c); };
  const Color tint = engine::sdl::PlaceholderTint("btn_missing");

  struct Probe {
    const char* item;
    // Counted from the item's lower left corner, so v = 0.75 is in the upper half.
    float u, v;  // share of the item's rect
    Color expected;
    const char* what;
  };
  // The atlas is 4 texels over 200 units, 50 units each. The probes at 0.45 and 0.55 lie 10 units
  // either side of the middle, so a picture shifted or smeared by a fraction of a texel would fail
  // there while the quadrant centres still passed. The turned image's bounds are about 283 units
  // wide, and their corners lie outside the tilted square.
  const Probe probes[] = {
      {"Background", 0.02f, 0.98f, under(kBackground), "the background fills the screen"},
      {"Red", 0.5f, 0.5f, under(kRed), "a plain image is its colour"},
      {"Atlas", 0.25f, 0.75f, under(kRed), "the atlas's upper-left quadrant at the image's upper left"},
      {"Atlas", 0.75f, 0.75f, under(kGreen), "upper right"},
      {"Atlas", 0.25f, 0.25f, under(kBlue), "lower left"},
      {"Atlas", 0.75f, 0.25f, under(kYellow), "lower right"},
      {"Atlas", 0.45f, 0.55f, under(kRed), "each texel where it belongs: just left of the middle"},
      {"Atlas", 0.55f, 0.55f, under(kGreen), "just right of it"},
      {"Atlas", 0.55f, 0.45f, under(kYellow), "just below it"},
      {"Turned", 0.5f, 0.5f, under(kGreen), "a turned image covers its middle"},
      {"Turned", 0.05f, 0.05f, under(kBackground), "and leaves its bounds' corners"},
      {"Corner", 0.2f, 0.8f, under(kBlue), "a sprite's rect counts texture rows from the bottom"},
      {"Corner", 0.8f, 0.2f, under(kBlue), "a sprite shows only its region"},
      {"Tinted", 0.5f, 0.5f, under({1, 0.5f, 0, 1}), "the colour tints the sprite"},
      {"Placeholder", 0.06f, 0.5f, under(tint), "a sprite without image is a tinted placeholder"},
      {"FillHorizontal", 0.25f, 0.5f, under(kWhite), "a horizontal fill from the left covers the left half"},
      {"FillHorizontal", 0.75f, 0.5f, under(kBackground), "and leaves the right half"},
      {"FillRadial", 0.25f, 0.25f, under(kWhite), "a quarter turn clockwise from the bottom: lower left"},
      {"FillRadial", 0.75f, 0.25f, under(kBackground), "not lower right"},
      {"FillRadial", 0.25f, 0.75f, under(kBackground), "not upper left"},
      {"FillRadial", 0.75f, 0.75f, under(kBackground), "not upper right"},
      {"FadedRed", 0.5f, 0.5f, under(Blend(kRed.WithAlpha(0.5f), kBackground)), "a group's alpha fades its children"},
      {"Play", 0.5f, 0.5f, under({0.9f, 0.6f, 0.1f, 1}), "the button under the backdrop is darkened"},
      {"Close", 0.5f, 0.5f, kWhite, "the popup's button is above the backdrop"},
  };
  for (const Probe& p : probes) {
    const engine::DrawItem& item = ItemNamed(items, p.item);
    // Not fatal, so one run reports every probe that is off, each with its place and meaning.
    EXPECT_TRUE(Near(frame.PixelAtScreen(PointIn(item, p.u, p.v)), Expected(p.expected)))
        << p.item << " at (" << p.u << ", " << p.v << "): " << p.what;
  }

  // The mask cuts the content off right outside the view, above and below,
  // where the content goes on.
  const engine::DrawItem& content = ItemNamed(items, "Content");
  // Fatal, because the clip is read on the next line. It must then equal the rect of the view, not
  // that of the content.
  ASSERT_TRUE(content.clip.has_value());
  const engine::Rect view = *content.clip;
  EXPECT_EQ(view, ui_test::WorldRect(eng().FindObject("Main/View")));
  // Walks up the middle of the view: 0 is its bottom edge and 1 its top, and values outside that
  // range leave it.
  auto at = [&](float v) { return Vector2{view.center().x, view.y + view.height * v}; };
  EXPECT_TRUE(Near(frame.PixelAtScreen(at(0.5f)), Expected(under(kGreen)))) << "content inside the mask shows";
  // These lie 30 units below and above the 300-unit view.
  for (float v : {-0.1f, 1.1f}) {
    // Makes sure that the content does reach this point. Otherwise background there would prove
    // nothing about the mask.
    ASSERT_TRUE(content.screenRect.Contains(at(v)));
    EXPECT_TRUE(Near(frame.PixelAtScreen(at(v)), Expected(under(kBackground))))
        << "content at " << v << " of the view's height is clipped";
  }

  // The label's dark glyphs lie inside its rect, centred in it.
  const engine::DrawItem& label = ItemNamed(items, "Label");
  // The minimums start above any pixel and the maximums below, so the first dark pixel sets all
  // four. If none is found `maxX` stays at -1, which is caught before the box is used.
  int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      Rgba8 p = frame.PixelAt(x, y);
      // Black glyphs stay black under the backdrop, while a pure red, green or blue is halved to
      // about 127, so a sum below 20 picks out the text without catching those.
      if (p.r + p.g + p.b < 20)
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  ASSERT_GE(maxX, 0) << "no text was drawn";
  // The label's rect is turned into pixels of the image, since the box above was gathered in those
  // and not in screen units.
  engine::sdl::PixelRect rect = frame.mapping().ToTarget(label.screenRect);
  EXPECT_GE(minX, rect.x);
  EXPECT_LE(maxX, rect.x + rect.w);
  EXPECT_GE(minY, rect.y);
  EXPECT_LE(maxY, rect.y + rect.h);
  EXPECT_NEAR((minX + maxX) / 2.0, rect.x + rect.w / 2.0, 4) << "centred across";
  // The tolerance is wider than across because the dark box follows the shapes of the letters:
  // "Hello" has tall letters but none that go below the line.
  EXPECT_NEAR((minY + maxY) / 2.0, rect.y + rect.h / 2.0, 8) << "centred down";
  EXPECT_GT(maxX - minX, 60) << "80 units at half scale is a 40-pixel font: 'Hello' is wider than 60 pixels";

  // The file holds the same picture.
  SDL_Surface* loaded = IMG_Load(png.c_str());
  // Fatal, as the size is read from the surface next. A loaded surface belongs to the caller and
  // is freed at the end.
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 540);
  EXPECT_EQ(loaded->h, 960);
  SDL_FreeSurface(loaded);
}

TEST_F(OffscreenRenderTest, AnImageOfOtherProportionsShowsTheScreenLetterboxed) {
  engine::Object* main = OverlayCanvas("Main");
  ImageAt(main, "Full", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}), kRed);
  Step();
  struct Case {
    int width, height;
    Vector2 bar, inside;  // image pixels
  };
  // 1080x1920 into a wide image: bars left and right; into a tall one: above and below.
  const Case cases[] = {{800, 960, {50, 480}, {400, 480}}, {540, 1200, {270, 50}, {270, 600}}};
  for (const Case& c : cases) {
    engine::sdl::OffscreenFrame frame(c.width, c.height);
    frame.RenderCurrentEngine();
    // An exact comparison is fine here, since 0.5 has an exact float value.
    EXPECT_EQ(frame.mapping().scale, 0.5f);
    EXPECT_TRUE(Near(frame.PixelAt(static_cast<int>(c.bar.x), static_cast<int>(c.bar.y)), Expected({0, 0, 0, 1})))
        << c.width << "x" << c.height << ": the bars are black";
    EXPECT_TRUE(Near(frame.PixelAt(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), Expected(kRed)))
        << c.width << "x" << c.height << ": the screen is in the middle";
  }
}

TEST_F(OffscreenRenderTest, InvisibleAndEmptyThingsDrawNothingAndBadArtFallsBack) {
  engine::Object* main = OverlayCanvas("Main");
  ImageAt(main, "Background", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}), kBackground);
  ImageAt(main, "Transparent", RectSpec().Pos({-300, 0}).Size({200, 200}), kRed.WithAlpha(0));
  Filled(main, "Empty", RectSpec().Pos({0, 0}).Size({200, 200}), engine::FillMethod::Radial90, 0, 0);
  // A texture whose pixels do not match its size cannot be uploaded: the
  // sprite shows as its placeholder, and the renderer says so once.
  auto broken = std::make_shared<engine::Texture>();
  broken->name = "broken";
  broken->width = broken->height = 8;
  // An 8 x 8 texture needs 8 * 8 * 4 = 256 bytes, and this one has 10.
  broken->pixels.resize(10);
  ImageAt(main, "Broken", RectSpec().Pos({300, 0}).Size({200, 200}), kWhite)->sprite =
      MakeSprite("art_broken", broken, {0, 0, 8, 8});
  Step();
  engine::sdl::OffscreenFrame frame(540, 960);
  auto items = engine::DrawList::Build();
  frame.Render(items, 1080, 1920);
  // The second rendering of the same items is what tests "once": a message for each frame would be
  // counted twice.
  frame.Render(items, 1080, 1920);
  // There is no popup in this scene, so the background is expected at full brightness.
  EXPECT_TRUE(Near(frame.PixelAtScreen(PointIn(ItemNamed(items, "Transparent"), 0.5f, 0.5f)), Expected(kBackground)));
  EXPECT_TRUE(Near(frame.PixelAtScreen(PointIn(ItemNamed(items, "Empty"), 0.5f, 0.5f)), Expected(kBackground)));
  EXPECT_TRUE(Near(frame.PixelAtScreen(PointIn(ItemNamed(items, "Broken"), 0.1f, 0.5f)),
                   Expected(engine::sdl::PlaceholderTint("art_broken"))));
  EXPECT_EQ(log().Count("Texture 'broken' cannot be drawn"), 1);
}

// Stands outside the fixture and makes its own log capture and SDL runtime. Both come before the
// frame, so the capture is in place when the font is first asked for and SDL outlives the frame.
// The text item is filled in by hand, without a canvas or an engine.
TEST(OffscreenFontTest, AMissingFontIsOneLineAndNoText) {
  engine::LogCapture log;
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{false, ""});
  engine::sdl::RenderStyle style;
  style.fontPath = "/nonexistent/font.ttf";
  engine::sdl::OffscreenFrame frame(100, 100, style);
  engine::DrawItem text;
  text.kind = engine::DrawItem::Kind::Text;
  text.text = "Hello";
  text.fontSize = 20;
  text.color = {0, 0, 0, 1};
  text.screenRect = {0, 0, 100, 100};
  // The corners go round from the lower left: up, across and down again, matching the screen rect.
  const Vector2 corners[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  std::copy(std::begin(corners), std::end(corners), text.corners);
  // Two labels in one frame and one more in the next ask for the font three times, yet a single
  // line is expected in the log.
  frame.Render({text, text}, 100, 100);
  frame.Render({text}, 100, 100);
  EXPECT_EQ(log.Count("cannot be read"), 1);
  // Every fifth pixel both ways, 400 in all, must still be background. Fatal, so a drawn label
  // does not give hundreds of failures.
  for (int y = 0; y < 100; y += 5)
    for (int x = 0; x < 100; x += 5) ASSERT_TRUE(Near(frame.PixelAt(x, y), Expected(style.background)));
}

// Stretched nine-piece images whose cuts fall between pixels (odd offsets
// scaled by a third) show no line of background between their pieces.
TEST_F(OffscreenRenderTest, ASlicedImageAtFractionalPixelsLeavesNoSeam) {
  engine::Object* main = OverlayCanvas("Main");
  ImageAt(main, "Background", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}), kBackground);
  auto green = std::make_shared<engine::Texture>();
  green->name = "green";
  green->width = green->height = 40;
  for (int i = 0; i < 40 * 40; ++i) green->pixels.insert(green->pixels.end(), {0, 255, 0, 255});
  auto sprite = MakeSprite("green", green, {0, 0, 40, 40});
  // A border of 13 cuts the 40 pixels into 13, 14 and 13. The texture is one flat green, so any
  // other colour inside the image can only come from between the pieces.
  sprite->border = {13, 13, 13, 13};
  for (int k = 0; k < 8; ++k) {
    // The eight images shift and grow by 0.37 units a time, up to 2.59, so their cuts fall at
    // different fractions of a pixel.
    const float offset = 0.37f * static_cast<float>(k);
    engine::Image* sliced = ImageAt(
        main, "Sliced" + std::to_string(k),
        RectSpec().Pos({offset - 300, 800 - 220 * static_cast<float>(k)}).Size({301.3f + offset, 100.6f}), kWhite);
    sliced->sprite = sprite;
    sliced->type = engine::ImageType::Sliced;
  }
  Step();
  // At a third of the screen's size a width of 301.3 units becomes about 100.4 pixels.
  engine::sdl::OffscreenFrame frame(360, 640);
  auto items = engine::DrawList::Build();
  frame.Render(items, 1080, 1920);
  for (int k = 0; k < 8; ++k) {
    const engine::Rect r = ItemNamed(items, "Sliced" + std::to_string(k)).screenRect;
    // Steps of one unit are a third of a pixel, so no column is skipped. The 4 units left out at
    // each end, more than a pixel, keep the outer edge of the image out of the check. The row runs
    // through the middle and crosses both upright cuts.
    for (float x = r.x + 4; x < r.x + r.width - 4; x += 1)
      ASSERT_TRUE(Near(frame.PixelAtScreen({x, r.center().y}), Expected(kGreen)))
          << "image " << k << ": a gap at x " << x;
  }
}

// A mask material: its colour dims everything but its holes, a circle and a
// rectangle here, whose insides show what lies beneath.
TEST_F(OffscreenRenderTest, AMaskImageLeavesItsHolesOpen) {
  engine::Object* main = OverlayCanvas("Main");
  ImageAt(main, "Background", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}), kGreen);
  engine::Object* top = OverlayCanvas("Overlay", "UITop", 0);
  const Color dim{0, 0, 0, 0.6f};
  engine::Image* cover = ImageAt(top, "Cover", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}), dim);
  // A reference to the image's own material: what is set on it here shows when the image is drawn.
  engine::Material& m = cover->GetMaterial();
  m.shader = "UI/Mask_CircleRect";
  // Hole centres are measured from the middle of the cover, which fills the screen, so (-200, 400)
  // is the screen point (340, 1360).
  m.SetVector("_Center0", {-200, 400, 0, 0});
  m.SetFloat("_SilderX0", 150);
  m.SetFloat("_SilderY0", 150);
  m.SetVector("_RectCenter0", {200, -400, 0, 0});
  // These are half sizes, like the circle's radii above: the hole is 400 units wide and 200 high.
  m.SetFloat("_RectSliderX0", 200);
  m.SetFloat("_RectSliderY0", 100);
  Step();
  engine::sdl::OffscreenFrame frame(540, 960);
  frame.RenderCurrentEngine();
  frame.SavePng(sdl_test::ArtefactPath("mask_holes.png"));

  const Vector2 circle{540 - 200, 960 + 400}, rect{540 + 200, 960 - 400};  // screen pixels
  struct Probe {
    Vector2 at;
    bool open;
    const char* what;
  };
  // The diagonal probe tells a circle from a square: (110, 110) is about 156 units from the
  // centre, past the radius of 150, though each part of it alone is within 150.
  const Probe probes[] = {
      {circle, true, "the circle's centre"},
      {circle + Vector2{140, 0}, true, "just inside its edge"},
      {circle + Vector2{110, 110}, false, "beyond its rim on the diagonal, inside its bounding box"},
      {circle + Vector2{0, 170}, false, "past its top"},
      {rect + Vector2{190, 90}, true, "the rectangle's corner, inside"},
      {rect + Vector2{210, 0}, false, "just right of it"},
      {{100, 100}, false, "far from both"},
  };
  // An open point shows the green untouched. Elsewhere the black cover at 0.6 leaves 0.4 of it.
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(frame.PixelAtScreen(p.at), Expected(p.open ? kGreen : Blend(dim, kGreen)))) << p.what;
}

}  // namespace
