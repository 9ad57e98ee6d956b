#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/fill_shape.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"
#include "platform/ui/draw_item.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct RenderStyle {
  Color background{0.12f, 0.12f, 0.14f, 1};  // the screen behind the interface
  Color bars{0, 0, 0, 1};                    // the target outside the screen
  std::string fontPath;                      // empty: the build's interface font
  // Sprites without an image show their name.
  bool placeholderLabels = true;
};

// Draws the engine's draw list into an SDL renderer, item by item in list
// order: images with their sprite's region of the atlas texture (or, when
// the sprite has no image, a tinted placeholder with its name), tinted by
// colour and alpha, cut to their fill; text labels in the interface font,
// wrapped in their rect and aligned; skeletons by their part sprites in
// the frame's pose (without parts, as placeholders with their animation);
// each clipped to its mask. An image whose material cuts holes draws its
// colour with the holes left open (its sprite is not drawn). Sliced images
// of a sprite with a border keep its corners; tiled images draw as simple
// ones.
class DrawListRenderer {
 public:
  explicit DrawListRenderer(SDL_Renderer* renderer, RenderStyle style = {});

  // Clears the target and draws the items.
  void Draw(const std::vector<DrawItem>& items, const ScreenMapping& mapping);

  const RenderStyle& style() const { return style_; }
  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }

 private:
  // A rectangle of the screen given by its lower-left corner and the
  // vectors along its bottom (s) and left (t) edges, as screen points.
  struct Frame {
    Vector2 origin, s, t;
    Vector2 At(float u, float v) const { return origin + s * u + t * v; }
  };
  // A region of a texture, in texture coordinates (0 to 1, top row first).
  struct Region {
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;  // at the lower-left and upper-right corners of the frame
  };

  bool SetClip(const DrawItem& item, const ScreenMapping& mapping);
  void DrawImage(const DrawItem& item, const ScreenMapping& mapping);
  void DrawSliced(const DrawItem& item, const Frame& frame, const TextureCache::Copy& copy,
                  const ScreenMapping& mapping);
  // The part of a sprite's region between the fractions x0..x1 and y0..y1
  // of its width and height (from its lower left).
  static Region RegionOf(const Sprite& sprite, float x0, float y0, float x1, float y1);
  // A mask image: its colour over its rect, the holes left open.
  void DrawMasked(const DrawItem& item, const ScreenMapping& mapping);
  void DrawText(const DrawItem& item, const ScreenMapping& mapping);
  void DrawSkeleton(const DrawItem& item, const ScreenMapping& mapping);
  void DrawPlaceholder(const DrawItem& item, const Frame& frame, const std::vector<UnitTriangle>& shape,
                       const std::string& name, const std::string& label, const ScreenMapping& mapping);
  void DrawLabel(const std::string& text, const Frame& frame, Color color, const ScreenMapping& mapping);
  void DrawTriangles(const Frame& frame, const std::vector<UnitTriangle>& shape, Color color, SDL_Texture* texture,
                     Region region, const ScreenMapping& mapping, bool opaqueTexture = false);

  SDL_Renderer* renderer_;
  RenderStyle style_;
  TextureCache textures_;
  TextCache texts_;
  PixelRect viewport_;
};

}  // namespace engine::sdl
