#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/graphics/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// The renderer's copies of the engine's textures, made on first use. A copy
// goes when its texture is gone or has not been drawn for a while.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Copy {
    SDL_Texture* texture = nullptr;
    // Every pixel opaque: drawn without blending when its tint is opaque
    // too, which the software renderer does faster.
    bool opaque = false;
  };
  // The copy of `texture`; no texture (logged once per texture) when the
  // renderer cannot take it, for example when it is larger than it allows.
  Copy Get(const std::shared_ptr<const Texture>& texture);
  // Drops copies unused for `idleFrames` calls of EndFrame.
  void EndFrame(int idleFrames = 600);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace engine::sdl
