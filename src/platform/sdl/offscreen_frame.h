#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sdl/colors.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/ui/draw_item.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::sdl {

// An image in memory drawn by SDL's software renderer: screenshots, tests
// and benchmarks, with no window and no display. Needs a live SdlRuntime
// (video may be off).
class OffscreenFrame {
 public:
  OffscreenFrame(int width, int height, RenderStyle style = {});  // raises SdlError
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  // Draws the items of an engine screen of that size, fitted into the image.
  void Render(const std::vector<DrawItem>& items, int screenWidth, int screenHeight);
  // The draw list of the current engine, fitted to its screen.
  void RenderCurrentEngine();

  int width() const { return width_; }
  int height() const { return height_; }
  const ScreenMapping& mapping() const { return mapping_; }
  // The pixel at image coordinates (from the upper left), or at the image
  // pixel under an engine screen point.
  Rgba8 PixelAt(int x, int y) const;
  Rgba8 PixelAtScreen(Vector2 screen) const;
  void SavePng(const std::filesystem::path& path) const;  // raises SdlError
  DrawListRenderer& renderer() { return *drawer_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawListRenderer> drawer_;
  ScreenMapping mapping_;
};

}  // namespace engine::sdl
