/*
 * Uploads an engine texture to the renderer on first use and finds the copy again by the texture's
 * address. A weak pointer beside each copy tells whether that address still means the same
 * texture, without keeping it alive. Get stamps the entry with a frame counter, which EndFrame
 * advances before it destroys the copies of dead or idle textures.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace engine::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

TextureCache::Copy TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return {};
  auto it = entries_.find(texture.get());
  // A new texture at the address of one that is gone is a different texture.
  if (it != entries_.end() && it->second.source.expired()) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    Entry e;
    e.source = texture;
    size_t expected = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
    // SDL_UpdateTexture reads width * height * 4 bytes, so the buffer must hold exactly that: 8192
    // for 64x32.
    if (texture->width > 0 && texture->height > 0 && texture->pixels.size() == expected) {
      e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width,
                                    texture->height);
      if (e.texture) {
        // This is the only upload; pixels changed later do not show while the entry lives.
        SDL_UpdateTexture(e.texture, nullptr, texture->pixels.data(), texture->width * 4);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.opaque = true;
        // Alpha is each pixel's fourth byte, at 3, 7, 11 and so on; the scan ends at the first one
        // that is not 255.
        for (size_t i = 3; i < expected && e.opaque; i += 4) e.opaque = texture->pixels[i] == 255;
      }
    }
    if (!e.texture)
      Log::Warning("Texture '" + texture->name + "' cannot be drawn (" + std::to_string(texture->width) + "x" +
                   std::to_string(texture->height) + "): " + SDL_GetError() + "; its sprites show as placeholders.");
    // A refused texture is stored too, with a null copy, so the attempt and its warning are not
    // repeated on every Get.
    it = entries_.emplace(texture.get(), std::move(e)).first;
  }
  it->second.lastUsed = frame_;
  return {it->second.texture, it->second.opaque};
}

void TextureCache::EndFrame(int idleFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired() || frame_ - it->second.lastUsed > static_cast<uint64_t>(idleFrames)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
