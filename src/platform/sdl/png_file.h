#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace engine::sdl {

// Writes what the renderer's target shows to a PNG file (folders made as
// needed); raises SdlError when it cannot.
void SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& path);

}  // namespace engine::sdl
