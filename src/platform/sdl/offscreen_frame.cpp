/*
 * Draws a draw list into a surface in memory through SDL's software renderer and reads single
 * pixels or a PNG back. Render keeps the mapping it fitted, and PixelAtScreen uses it, so a lookup
 * by screen point refers to the latest Render. Surface, renderer and drawer each need the one
 * before, so they are released in reverse.
 */
#include "platform/sdl/offscreen_frame.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/ui/draw_list.h"

namespace engine::sdl {

OffscreenFrame::OffscreenFrame(int width, int height, RenderStyle style) : width_(width), height_(height) {
  // The format of most window surfaces, which SDL's blitters serve best.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw SdlError::Last("No image of " + std::to_string(width) + "x" + std::to_string(height));
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // No destructor runs for a constructor that throws, so the surface is freed here.
    SDL_FreeSurface(surface_);
    throw SdlError::Last("No software renderer");
  }
  drawer_ = std::make_unique<DrawListRenderer>(renderer_, std::move(style));
}

OffscreenFrame::~OffscreenFrame() {
  drawer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void OffscreenFrame::Render(const std::vector<DrawItem>& items, int screenWidth, int screenHeight) {
  mapping_ = ScreenMapping::Fit(screenWidth, screenHeight, width_, height_);
  drawer_->Draw(items, mapping_);
  // SDL may hold draw commands back in a queue; presenting carries them out on the surface, where
  // PixelAt reads.
  SDL_RenderPresent(renderer_);
}

void OffscreenFrame::RenderCurrentEngine() {
  Engine& e = Engine::Get();
  Render(DrawList::Build(), e.screenWidth(), e.screenHeight());
}

Rgba8 OffscreenFrame::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Rows are stepped by pitch, which may be larger than width * 4.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  Uint32 value;
  std::memcpy(&value, row + static_cast<ptrdiff_t>(x) * 4, 4);
  Rgba8 p;
  SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

Rgba8 OffscreenFrame::PixelAtScreen(Vector2 screen) const {
  Vector2 t = mapping_.ToTarget(screen);
  // floor, not a plain cast: -0.5 becomes -1 and stays outside the image, where truncation would
  // give column 0.
  return PixelAt(static_cast<int>(std::floor(t.x)), static_cast<int>(std::floor(t.y)));
}

void OffscreenFrame::SavePng(const std::filesystem::path& path) const { SaveRendererPng(renderer_, path); }

}  // namespace engine::sdl
