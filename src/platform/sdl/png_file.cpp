/*
 * Copies the renderer's pixels into a temporary surface of the same size and writes that as a PNG;
 * the surface is freed on success and on a throw alike.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/sdl/sdl_runtime.h"

namespace engine::sdl {

void SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) throw SdlError::Last("No renderer output to save");
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!surface) throw SdlError::Last("No memory for a screenshot");
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0)
    throw SdlError::Last("The renderer's pixels cannot be read");
  std::error_code ec;
  // The error code keeps this call from throwing an exception of its own; a folder that could not
  // be made shows up as the SdlError of the save below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) throw SdlError::Last("Cannot write " + path.string());
}

}  // namespace engine::sdl
