// The stand-in networks' ad as the window draws it: over the game, with its
// countdown and close button.

#include <gtest/gtest.h>

#include <iostream>

#include "platform/sdl/offscreen_frame.h"
#include "platform/services/ads/ad_overlay.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_helpers.h"
#include "sdl_fixture.h"

namespace {

class AdOverlayRenderTest : public sdl_test::SdlTest {};

TEST_F(AdOverlayRenderTest, TheAdCoversTheGameWithItsCountdownAndCloseButton) {
  const engine::Color red{1, 0, 0, 1};
  engine::Object* game = ui_test::OverlayCanvas("Game", "UITop", 500);
  // Stretches a pure red field over the whole canvas, giving a known colour beneath the ad.
  engine::Object* field =
      ui_test::UiObject(game, "Field", ui_test::RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}));
  field->AddComponent<engine::Image>()->color = red;

  // Five seconds less the two run next leave the "3 s" expected in the countdown.
  services::AdOverlay::Show(services::AdKind::RewardedVideo, 5, nullptr);
  RunFor(2);
  const auto items = engine::DrawList::Build();
  engine::sdl::OffscreenFrame frame(540, 960);
  // The frame has its own size, so the checks name points in screen coordinates and let the frame
  // convert them.
  frame.Render(items, eng().screenWidth(), eng().screenHeight());
  const auto png = sdl_test::ArtefactPath("ad_overlay.png");
  frame.SavePng(png);
  std::cout << "screenshot: " << png.string() << "\n";

  const engine::DrawItem& backdrop = sdl_test::ItemNamed(items, "Backdrop");
  // The backdrop is expected to let the game show through, so its colour is blended with the red
  // beneath; the close button below is compared with its own colour alone.
  EXPECT_TRUE(sdl_test::Near(frame.PixelAtScreen(sdl_test::PointIn(backdrop, 0.5f, 0.1f)),
                             sdl_test::Expected(sdl_test::Blend(backdrop.color, red))));
  const engine::DrawItem& close = sdl_test::ItemNamed(items, "BtnClose");
  EXPECT_TRUE(
      sdl_test::Near(frame.PixelAtScreen(sdl_test::PointIn(close, 0.1f, 0.1f)), sdl_test::Expected(close.color)));
  const engine::DrawItem& countdown = sdl_test::ItemNamed(items, "Countdown");
  EXPECT_EQ(countdown.text, "Ad \u2014 3 s");
  // Exact glyph pixels are hard to predict, so one nearly white pixel inside the countdown's
  // rectangle is enough.
  bool light = false;
  const engine::sdl::PixelRect r = frame.mapping().ToTarget(countdown.screenRect);
  // Both loops are clamped to the frame, so a rectangle reaching past its edge never asks for a
  // pixel outside.
  for (int y = std::max(0, r.y); y < std::min(frame.height(), r.y + r.h) && !light; ++y)
    for (int x = std::max(0, r.x); x < std::min(frame.width(), r.x + r.w) && !light; ++x) {
      const auto p = frame.PixelAt(x, y);
      // All three channels must be high; the red field has no green or blue and cannot pass by
      // itself.
      light = p.r > 230 && p.g > 230 && p.b > 230;
    }
  EXPECT_TRUE(light) << "the countdown was not drawn";
}

}  // namespace
