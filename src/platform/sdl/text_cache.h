#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

enum class TextAlign { Left, Center, Right };

// Text labels rendered once into white textures (the draw tints them), in
// one font file at any pixel size; kept while they are drawn.
class TextCache {
 public:
  struct Image {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  TextCache(SDL_Renderer* renderer, std::string fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `text` (UTF-8) at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at
  // line breaks), lines aligned inside the wrapped block. Nothing for empty
  // text or when the font cannot be read (logged once).
  const Image* Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);
  // Drops labels unused for `idleFrames` calls of EndFrame.
  void EndFrame(int idleFrames = 120);
  size_t size() const { return images_.size(); }
  size_t openFontCount() const { return fonts_.size(); }
  bool fontMissing() const { return fontFailed_; }

 private:
  TTF_Font* Font(int pixelSize);
  struct Entry {
    Image image;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::string fontPath_;
  bool fontFailed_ = false;
  struct OpenFont {
    TTF_Font* font = nullptr;
    uint64_t lastUsed = 0;
  };
  // By pixel size; a label growing in an animation asks for a new size every
  // frame, so only the most recently used few stay open.
  std::map<int, OpenFont> fonts_;
  std::unordered_map<std::string, Entry> images_;
  uint64_t frame_ = 0;
};

}  // namespace engine::sdl
