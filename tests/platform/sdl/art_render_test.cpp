// Drawn art as the window shows it: sliced frames that keep their corners,
// and characters drawn from part sprites that follow their bones.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "platform/animation/skeleton_graphic.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/resources/paths.h"
#include "platform/sdl/colors.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_helpers.h"
#include "sdl_fixture.h"
#include "support/temp_dir.h"

using engine::Color;
using engine::Vector2;
using engine::sdl::Rgba8;
using sdl_test::Expected;
using sdl_test::Near;
using ui_test::OverlayCanvas;
using ui_test::RectSpec;
using ui_test::UiObject;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// A sprite of one texture: `colour(x, y)` a pixel, rows from the top.
template <class F>
std::shared_ptr<engine::Sprite> Painted(const std::string& name, int w, int h, F colour) {
  // Pixels go in row by row from the top as four bytes each, so a 6 x 6 sprite carries 144 bytes.
  // The caller then sets what it needs on the result, such as `border` or `pixelsPerUnit`.
  auto t = std::make_shared<engine::Texture>();
  t->name = name;
  t->width = w;
  t->height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba8 p = engine::sdl::ToRgba8(colour(x, y));
      t->pixels.insert(t->pixels.end(), {p.r, p.g, p.b, p.a});
    }
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  s->texture = t;
  // The rect spans the whole texture, so it makes no difference here that sprite rects count rows
  // from the bottom while the pixels run from the top.
  s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return s;
}

class ArtRenderTest : public sdl_test::SdlTest {
 protected:
  // The screen is 1080 x 1920 and the frame 540 x 960, exactly half, so probes in screen units
  // land on whole scaled pixels without letterbox bars: 100 units are 50 pixels.
  void SetUp() override { eng().SetScreenSize(1080, 1920); }
  engine::sdl::OffscreenFrame frame_{540, 960};
};

// A 6 x 6 frame with a 2-pixel border: red corners, green edges, a blue
// middle; at 2 pixels a unit each sprite pixel is 50 units.
TEST_F(ArtRenderTest, ASlicedFrameKeepsItsCornersAndStretchesItsMiddle) {
  auto sprite = Painted("frame", 6, 6, [](int x, int y) {
    // A pixel in both an edge column and an edge row is a corner: (1, 1) is red, (1, 3) lies in an
    // edge column only and is green, (3, 3) in neither and is blue.
    const bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
    return edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue;
  });
  sprite->border = {2, 2, 2, 2};
  sprite->pixelsPerUnit = 2;
  engine::Object* canvas = OverlayCanvas("Canvas");
  // At 800 x 600 the image is far from the sprite's square shape. Stretched as a whole, a sprite
  // pixel would be about 133 units wide and 100 high, and the red corners 266 x 200.
  auto* image = UiObject(canvas, "Frame", RectSpec().Size({800, 600}))->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->type = engine::ImageType::Sliced;
  auto items = engine::DrawList::Build();
  frame_.Render(items, 1080, 1920);
  // The screen rect grows upwards from its lower left corner, so `r.y` is the bottom edge and
  // `yMax()` the top one.
  const engine::Rect r = sdl_test::ItemNamed(items, "Frame").screenRect;
  // Corners are 100 units a side however large the frame is.
  const struct {
    const char* where;
    Vector2 at;
    Color colour;
  } points[] = {
      {"lower left corner", {r.x + 50, r.y + 50}, kRed},
      {"upper right corner", {r.xMax() - 50, r.yMax() - 50}, kRed},
      {"left edge", {r.x + 50, r.y + 300}, kGreen},
      {"top edge", {r.x + 400, r.yMax() - 50}, kGreen},
      {"middle, near the corner", {r.x + 150, r.y + 150}, kBlue},
      {"middle", {r.x + 400, r.y + 300}, kBlue},
  };
  for (const auto& p : points) EXPECT_TRUE(Near(frame_.PixelAtScreen(p.at), Expected(p.colour))) << p.where;

  // Smaller than its borders, the frame shrinks them alike.
  image->rectTransform()->set_sizeDelta({100, 100});
  // The list is built again because the items from before the resize still describe the 800 x 600
  // frame.
  items = engine::DrawList::Build();
  frame_.Render(items, 1080, 1920);
  const engine::Rect small = sdl_test::ItemNamed(items, "Frame").screenRect;
  EXPECT_TRUE(Near(frame_.PixelAtScreen({small.x + 20, small.y + 20}), Expected(kRed)));
  EXPECT_TRUE(Near(frame_.PixelAtScreen({small.xMax() - 20, small.yMax() - 20}), Expected(kRed)));
}

// Adds a resources folder of its own to the art fixture, holding one small skeleton whose moving
// part has a known size and place, so that positions can be worked out by hand.
class SkeletonRenderTest : public ArtRenderTest {
 protected:
  void SetUp() override {
    ArtRenderTest::SetUp();
    // The resources path is shared by the whole process. It is read before being replaced, so that
    // `TearDown` can put it back for the tests that follow.
    saved_ = engine::Paths::ResourcesPath();
    engine::Paths::SetResourcesPath(dir_.path());
    // A 10 x 10 red block at 10 pixels a unit: 100 units a side.
    auto atlas = std::make_shared<engine::MemorySpriteAtlas>();
    auto block = Painted("block", 10, 10, [](int, int) { return kRed; });
    block->pixelsPerUnit = 10;
    atlas->Add(block);
    // The name must match the "atlas" entries in the JSON below. Only "block" is in the atlas, so
    // the part asking for "lost" has no art to find.
    engine::SpriteAtlases::Register("parts", atlas);
    dir_.Write("Skeletons/Mover.json", R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 200, "y": 0}],
      "parts": [{"bone": "arm", "atlas": "parts", "sprite": "block"},
                {"bone": "root", "atlas": "parts", "sprite": "lost"}],
      "animations": [{"name": "reach", "duration": 1,
                      "bones": [{"bone": "arm", "translate": [{"time": 0, "x": 0}, {"time": 1, "x": 200}]}]}]})");
  }
  void TearDown() override {
    ArtRenderTest::TearDown();
    engine::Paths::SetResourcesPath(saved_);
  }
  // Takes an offset from the middle of the screen, (540, 960), which is where the skeleton's root
  // stands: `At({200, 0})` reads the arm's place before it moves.
  Rgba8 At(Vector2 local) { return frame_.PixelAtScreen(Vector2{540, 960} + local); }
  testing_support::TempDir dir_;
  std::filesystem::path saved_;
};

TEST_F(SkeletonRenderTest, PartsFollowTheirBonesAndTheFlipMirrorsThem) {
  engine::Object* canvas = OverlayCanvas("Canvas");
  engine::Object* o = UiObject(canvas, "Mover", RectSpec().Size({400, 400}));
  // The object is off while the component is set up, so the asset and the animation are known when
  // it is switched on. The missing sprite is expected in the log right after that, before a single
  // step.
  o->SetActive(false);
  auto* skeleton = o->AddComponent<engine::SkeletonGraphic>();
  skeleton->skeletonDataAsset = "Skeletons/Mover";
  skeleton->startingAnimation = "reach";
  o->SetActive(true);
  EXPECT_TRUE(log().Contains("Sprite 'lost' of atlas 'parts' not found (Skeletons/Mover)."));
  const Rgba8 background = Expected(frame_.renderer().style().background);

  // At time 0 the arm stands at its own x of 200 plus a key of 0. The block is 100 units wide and
  // covers 150 to 250, which leaves 400 to the background.
  frame_.RenderCurrentEngine();
  EXPECT_TRUE(Near(At({200, 0}), Expected(kRed))) << "the set-up place at the start";
  EXPECT_TRUE(Near(At({400, 0}), background));
  // Five steps of 0.1 are half of the one-second animation. The key is then half of 200, the arm
  // stands at 200 + 100 = 300, and the block covers 250 to 350, clear of its old place.
  for (int i = 0; i < 5; ++i) Step(0.1);
  frame_.RenderCurrentEngine();
  EXPECT_TRUE(Near(At({300, 0}), Expected(kRed))) << "half way by the keys";
  EXPECT_TRUE(Near(At({200, 0}), background));
  const auto items = engine::DrawList::Build();
  // The part without art still counts, so there are two. The check is fatal because the next line
  // reads the second one.
  ASSERT_EQ(sdl_test::ItemNamed(items, "Mover").parts.size(), 2u);
  EXPECT_EQ(sdl_test::ItemNamed(items, "Mover").parts[1].name, "lost") << "drawn as its named placeholder";

  // The flip is given as a starting value, so the skeleton is initialised again for it to count.
  // The block at -300 half a second later shows that the animation began anew as well; running on,
  // it would have been at its full second.
  skeleton->initialFlipX = true;
  skeleton->Initialize(false);
  for (int i = 0; i < 5; ++i) Step(0.1);
  frame_.RenderCurrentEngine();
  EXPECT_TRUE(Near(At({-300, 0}), Expected(kRed))) << "mirrored";
  EXPECT_TRUE(Near(At({300, 0}), background));
}

// The sample guest of the built content in each of its moves, side by
// side: every part drawn from its art, and the walk really moving.
TEST_F(ArtRenderTest, TheSampleGuestMovesInEachAnimation) {
  // Five figures stand 220 units apart from -440 to 440. Each is 200 wide, so they do not overlap,
  // and the pivot at the bottom middle puts them on one line.
  engine::Object* canvas = OverlayCanvas("Canvas");
  const char* moves[] = {"walk", "idle", "angry", "happy", "work"};
  std::vector<engine::SkeletonGraphic*> guests;
  for (int i = 0; i < 5; ++i) {
    engine::Object* o =
        UiObject(canvas, moves[i], RectSpec().Pos({-440.0f + 220 * i, 0}).Size({200, 260}).Pivot({0.5f, 0}));
    o->SetActive(false);
    auto* guest = o->AddComponent<engine::SkeletonGraphic>();
    guest->skeletonDataAsset = "Skeletons/SampleGuest";
    guest->startingAnimation = moves[i];
    guest->startingLoop = true;
    // Every second figure, "idle" and "happy", is mirrored, so the picture shows both directions.
    guest->initialFlipX = i % 2 == 1;
    o->SetActive(true);
    guests.push_back(guest);
  }
  EXPECT_TRUE(log().Errors().empty());
  for (int i = 0; i < 2; ++i) Step(0.1);
  auto items = engine::DrawList::Build();
  for (const char* move : moves) {
    SCOPED_TRACE(move);
    const engine::DrawItem& item = sdl_test::ItemNamed(items, move);
    // The count is fatal when wrong, but the art of the parts is checked one by one, so a single
    // run names each part that lacks its sprite or texture.
    ASSERT_EQ(item.parts.size(), 6u);
    for (const engine::DrawPart& part : item.parts) EXPECT_TRUE(part.sprite && part.sprite->texture) << part.name;
  }
  EXPECT_FLOAT_EQ(guests[0]->AnimationDuration("walk"), 0.6f) << "timing stays in the data";
  frame_.Render(items, 1080, 1920);
  const std::filesystem::path png = sdl_test::ArtefactPath("sample_guest.png");
  frame_.SavePng(png);
  std::cout << "screenshot: " << png.string() << "\n";

  // A quarter of a step later the walking guest stands elsewhere.
  const engine::DrawPart before = sdl_test::ItemNamed(items, "walk").parts[1];
  // The walk lasts 0.6 seconds, so 0.15 is a quarter of it and takes the figure from 0.2 to 0.35.
  // A whole cycle would bring the leg back to where it was and prove nothing.
  Step(0.15);
  items = engine::DrawList::Build();
  const engine::DrawPart after = sdl_test::ItemNamed(items, "walk").parts[1];
  EXPECT_NE(before.corners[0], after.corners[0]) << "the leg swings";
}

// The floor's people of the built content, one a row, in each animation
// the level plays: every part drawn from its art.
TEST_F(ArtRenderTest, TheFloorsPeopleMoveInEachAnimation) {
  struct Person {
    const char* skeleton;
    std::vector<const char*> moves;
  };
  const std::vector<const char*> guest = {"Idle", "Walk", "Wait", "Boil", "Angry", "Happy", "Face_smile", "Talk"};
  const std::vector<const char*> staff = {"Idle", "Run", "Job", "Hand_left_middle", "Hand_right_middle",
                                          "Fail", "Win", "Lose"};
  const Person people[] = {{"Guest", guest},  {"Guest2", guest}, {"Guest3", guest},
                           {"Guest4", guest}, {"Staff", staff},  {"Receptionist", staff}};
  engine::Object* canvas = OverlayCanvas("Canvas");
  std::vector<std::string> names;
  for (size_t row = 0; row < std::size(people); ++row)
    for (size_t col = 0; col < people[row].moves.size(); ++col) {
      // The name, such as "Guest/Walk", serves twice: it finds the draw item again, and the text
      // after the slash is the animation that item must report.
      names.push_back(std::string(people[row].skeleton) + "/" + people[row].moves[col]);
      // Eight columns run from -472.5 to 472.5 and six rows from 700 down to -800. The products
      // are unsigned, but the subtraction is done in float, so the lower rows become negative
      // instead of wrapping round.
      const engine::Vector2 at{-472.5f + 135 * col, 700.0f - 300 * row};
      engine::Object* o = UiObject(canvas, names.back(), RectSpec().Pos(at).Size({100, 170}).Pivot({0.5f, 0}));
      o->SetActive(false);
      auto* body = o->AddComponent<engine::SkeletonGraphic>();
      body->skeletonDataAsset = std::string("Skeletons/Characters/") + people[row].skeleton;
      body->startingAnimation = people[row].moves[col];
      body->startingLoop = true;
      o->SetActive(true);
    }
  EXPECT_TRUE(log().Errors().empty());
  for (int i = 0; i < 3; ++i) Step(0.1);
  auto items = engine::DrawList::Build();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const engine::DrawItem& item = sdl_test::ItemNamed(items, name);
    EXPECT_EQ(item.animation, name.substr(name.find('/') + 1));
    ASSERT_EQ(item.parts.size(), 6u);
    for (const engine::DrawPart& part : item.parts) EXPECT_TRUE(part.sprite && part.sprite->texture) << part.name;
  }
  frame_.Render(items, 1080, 1920);
  const std::filesystem::path png = sdl_test::ArtefactPath("characters.png");
  frame_.SavePng(png);
  std::cout << "screenshot: " << png.string() << "\n";
}

// The skeletons of the tutorial hand, the boosters, the thank-you and the
// delivery box: each animation drawn at five moments across its length.
TEST_F(ArtRenderTest, TheEffectSkeletonsMoveInEachAnimation) {
  struct Move {
    const char* skeleton;
    const char* animation;
    float duration;
  };
  const Move moves[] = {
      {"TutorialHand", "animation", 0.8f},  {"Booster", "Idle", 1.2f},        {"Booster", "Use", 0.8f},
      {"ThankYou", "Thank_Good_Job", 1.2f}, {"ThankYou", "Thank_Nice", 1.0f}, {"ThankYou", "Thank_Thank", 1.1f},
      {"ThankYou", "Thank_Yeah", 0.9f},     {"UpgradeBox", "unbox", 3.0f},    {"UpgradeBox", "unbox2", 1.0f},
      {"UpgradeBox", "idle", 1.5f}};
  // Every graphic is stepped for the same second. What differs is how far its own clock gets in
  // that time.
  constexpr float kRun = 1;  // seconds stepped; each graphic's time scale picks its moment
  engine::Object* canvas = OverlayCanvas("Canvas");
  std::vector<std::string> names;
  for (size_t row = 0; row < std::size(moves); ++row)
    for (int col = 0; col < 5; ++col) {
      names.push_back(std::string(moves[row].skeleton) + "/" + moves[row].animation + "/" + std::to_string(col));
      engine::Object* o =
          UiObject(canvas, names.back(), RectSpec().Pos({-400.0f + 200 * col, 855.0f - 190 * row}).Size({150, 150}));
      // Scaled to 0.55, a 150-unit rect takes 82.5 units, which leaves room between neighbours in
      // a grid of 200 by 190.
      o->transform()->set_localScale({0.55f, 0.55f, 1});
      o->SetActive(false);
      auto* graphic = o->AddComponent<engine::SkeletonGraphic>();
      graphic->skeletonDataAsset = std::string("Skeletons/") + moves[row].skeleton;
      graphic->startingAnimation = moves[row].animation;
      // The five columns stop at 10, 30, 50, 70 and 90 percent of the animation. For the tutorial
      // hand's 0.8 seconds that is 0.08 in the first column and 0.72 in the last, so none reaches
      // the end and no loop is needed.
      graphic->timeScale = (0.1f + 0.2f * col) * moves[row].duration / kRun;
      o->SetActive(true);
    }
  EXPECT_TRUE(log().Errors().empty());
  for (int i = 0; i < 10; ++i) Step(kRun / 10);
  auto items = engine::DrawList::Build();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const engine::DrawItem& item = sdl_test::ItemNamed(items, name);
    // These skeletons are not held to one number of parts. The check only keeps an empty item from
    // passing the loop below unnoticed.
    ASSERT_FALSE(item.parts.empty());
    for (const engine::DrawPart& part : item.parts) EXPECT_TRUE(part.sprite && part.sprite->texture) << part.name;
  }
  frame_.Render(items, 1080, 1920);
  const std::filesystem::path png = sdl_test::ArtefactPath("effect_skeletons.png");
  frame_.SavePng(png);
  std::cout << "screenshot: " << png.string() << "\n";
}

}  // namespace
