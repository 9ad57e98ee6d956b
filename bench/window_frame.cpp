#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "offscreen_frames.h"
#include "platform/core/log.h"
#include "platform/engine/headless_driver.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace {

using engine::Vector2;

engine::Object* Ui(engine::Object* parent, const std::string& name, Vector2 pos, Vector2 size) {
  engine::Object* o = parent->CreateChild(name);
  engine::RectTransform* rt = engine::MakeRectTransform(o);
  rt->set_anchoredPosition(pos);
  rt->set_sizeDelta(size);
  return o;
}

engine::Image* Img(engine::Object* parent, const std::string& name, Vector2 pos, Vector2 size,
                   std::shared_ptr<const engine::Sprite> sprite) {
  auto* image = Ui(parent, name, pos, size)->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  return image;
}

engine::Text* Label(engine::Object* parent, const std::string& name, Vector2 pos, Vector2 size, std::string text) {
  auto* t = Ui(parent, name, pos, size)->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = 40;
  t->alignment = engine::TextAnchor::MiddleCenter;
  return t;
}

// A screen of the size of a busy map screen: a full-screen background, a
// top bar, 40 map buttons with sprites from an atlas and labels, a
// scroll list of 30 rows (image and label each) behind a mask, some
// placeholders and a popup with a backdrop.
void BuildSampleScene() {
  // An opaque background image and an atlas with transparent parts.
  auto makeTexture = [](const std::string& name, int size, bool opaque) {
    auto t = std::make_shared<engine::Texture>();
    t->name = name;
    t->width = t->height = size;
    t->pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4u);
    for (size_t i = 0; i < t->pixels.size(); ++i)
      t->pixels[i] = i % 4 == 3 && opaque ? 255 : static_cast<uint8_t>(i * 7 % 251);
    return t;
  };
  auto backgroundTexture = makeTexture("map_bg", 1024, true);
  auto atlas = makeTexture("atlas", 512, false);
  auto sprite = [](const std::string& name, std::shared_ptr<engine::Texture> texture, engine::Rect rect) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->texture = std::move(texture);
    s->rect = rect;
    return std::shared_ptr<const engine::Sprite>(s);
  };
  auto background = sprite("bg", backgroundTexture, {0, 0, 1024, 1024});
  auto panelSprite = sprite("panel", atlas, {0, 128, 384, 384});
  auto button = sprite("btn", atlas, {0, 0, 128, 128});
  auto row = sprite("row", atlas, {128, 0, 256, 64});

  engine::Object* map = engine::NewObject("Map");
  map->AddComponent<engine::Canvas>();
  Img(map, "Background", {0, 0}, {1080, 1920}, background);
  for (int i = 0; i < 40; ++i) {
    Vector2 pos{-400.0f + 200.0f * static_cast<float>(i % 5), -800.0f + 200.0f * static_cast<float>(i / 5)};
    engine::Image* b = Img(map, "Level" + std::to_string(i), pos, {150, 150}, button);
    b->gameObject()->AddComponent<engine::Button>();
    Label(b->gameObject(), "Number", {0, 0}, {150, 60}, std::to_string(i + 1));
  }
  engine::Object* bar = Ui(map, "TopBar", {0, 880}, {1080, 160});
  bar->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    // Art not loaded: drawn as labelled placeholders.
    Img(bar, "Icon" + std::to_string(i), {-400.0f + 350.0f * static_cast<float>(i), 0}, {80, 80},
        std::make_shared<const engine::Sprite>(engine::Sprite{"icon_" + std::to_string(i), nullptr, {0, 0, 80, 80}}));
    Label(bar, "Value" + std::to_string(i), {-300.0f + 350.0f * static_cast<float>(i), 0}, {200, 80}, "12345");
  }

  engine::Object* popupCanvas = engine::NewObject("Popups");
  auto* pc = popupCanvas->AddComponent<engine::Canvas>();
  pc->sortingLayerName = "UILayer";
  Img(popupCanvas, "Backdrop", {0, 0}, {1080, 1920}, nullptr)->color = {0, 0, 0, 0.6f};
  engine::Object* panel = Img(popupCanvas, "Panel", {0, 0}, {900, 1200}, panelSprite)->gameObject();
  engine::Object* view = Ui(panel, "View", {0, -50}, {800, 900});
  view->AddComponent<engine::RectMask2D>();
  engine::Object* content = Ui(view, "Content", {0, 0}, {800, 30 * 110});
  view->AddComponent<engine::ScrollRect>()->content = content;
  for (int i = 0; i < 30; ++i) {
    engine::Object* r =
        Img(content, "Row" + std::to_string(i), {0, 1600.0f - 110.0f * static_cast<float>(i)}, {780, 100}, row)
            ->gameObject();
    Label(r, "Text", {0, 0}, {600, 80}, "Achievement " + std::to_string(i + 1));
  }
  engine::Image* fill = Img(panel, "Progress", {0, 550}, {600, 40}, nullptr);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Radial360;
  fill->fillAmount = 0.6f;
}

// One frame's drawing as the window does it: the draw list built from the
// object tree, then drawn by the software renderer into an image of the
// given width at the screen's proportions.
void BM_BuildAndDrawSampleScene(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{false, ""});
  engine::HeadlessDriver driver;
  BuildSampleScene();
  driver.Step();
  bench_support::BuildAndDrawFrames(state, driver.engine());
}
BENCHMARK(BM_BuildAndDrawSampleScene)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

// The draw list alone, for the share of building in the above.
void BM_BuildDrawListOfSampleScene(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::HeadlessDriver driver;
  BuildSampleScene();
  driver.Step();
  for (auto _ : state) benchmark::DoNotOptimize(engine::DrawList::Build());
}
BENCHMARK(BM_BuildDrawListOfSampleScene)->Unit(benchmark::kMicrosecond);

// The window loop's own cost per frame without drawing: taking the window's
// events and running one engine frame, on an empty engine and with the
// sample scene loaded (the dummy video driver, so no display is needed).
void BM_FrameLoopWithoutDrawing(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{true, "dummy"});
  engine::HeadlessDriver driver;
  if (state.range(0)) BuildSampleScene();
  engine::sdl::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.softwareRenderer = true;
  options.sound = false;
  options.width = 540;
  options.height = 960;
  engine::sdl::GameWindow window(driver.engine(), options);
  window.Tick(false);
  for (auto _ : state) {
    driver.clock().Advance(driver.step());
    window.Tick(false);
  }
}
BENCHMARK(BM_FrameLoopWithoutDrawing)->ArgName("scene")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
