/*
 * Renders a label into a texture when it is first asked for and hands the same texture out while
 * size, wrap width, alignment and text match. On a miss Get takes a font from Font and draws with
 * SDL_ttf. Images and fonts are stamped with a frame counter that EndFrame advances; idle images
 * are dropped there, while fonts are closed only to make room or at the end.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/log.h"

namespace engine::sdl {

namespace {
// Sizes outside this range are drawn at its edge: a huge size would make a
// huge texture for nothing.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;
constexpr size_t kMaxOpenFonts = 16;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {}

TextCache::~TextCache() {
  // The renderer and SDL_ttf must still be alive here, as the textures and fonts belong to them.
  for (auto& [key, e] : images_) SDL_DestroyTexture(e.image.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f.font);
}

TTF_Font* TextCache::Font(int pixelSize) {
  // One failed opening stops text of every size, including sizes whose font is already open.
  if (fontFailed_) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it == fonts_.end()) {
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) {
      fontFailed_ = true;
      Log::Error("The font '" + fontPath_ + "' cannot be read (" + TTF_GetError() + "); text labels are not drawn.");
      return nullptr;
    }
    if (fonts_.size() >= kMaxOpenFonts) {
      // The size with the lowest stamp makes room. This happens before the new font goes in,
      // because its stamp of 0 would make it the one to be closed.
      auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUsed < b.second.lastUsed;
      });
      TTF_CloseFont(oldest->second.font);
      fonts_.erase(oldest);
    }
    it = fonts_.emplace(pixelSize, OpenFont{font, 0}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.font;
}

const TextCache::Image* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  wrapWidth = std::max(0, wrapWidth);
  // The text comes last because it may hold slashes itself; the numbers before it cannot, so
  // different requests never share a key. A centred "Play" at size 32 without wrapping gives
  // "32/0/1/Play".
  std::string key = std::to_string(pixelSize) + '/' + std::to_string(wrapWidth) + '/' +
                    std::to_string(static_cast<int>(align)) + '/' + text;
  auto it = images_.find(key);
  if (it == images_.end()) {
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    // Alignment is a setting of the font, which labels of the same size share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) return nullptr;  // nothing visible (only spaces), or no memory
    Entry e;
    e.image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.image.width = surface->w;
    e.image.height = surface->h;
    SDL_FreeSurface(surface);
    // A failure is not stored, so the next call tries again.
    if (!e.image.texture) return nullptr;
    SDL_SetTextureBlendMode(e.image.texture, SDL_BLENDMODE_BLEND);
    it = images_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  // The map does not move its elements when it grows, so the pointer holds until EndFrame drops
  // the entry.
  return &it->second.image;
}

void TextCache::EndFrame(int idleFrames) {
  ++frame_;
  for (auto it = images_.begin(); it != images_.end();) {
    // With 120 idle frames, a label last used at frame 10 stays at frame 130 and goes at 131.
    if (frame_ - it->second.lastUsed > static_cast<uint64_t>(idleFrames)) {
      SDL_DestroyTexture(it->second.image.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
