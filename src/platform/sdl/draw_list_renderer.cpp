/*
 * Paints a list of draw items, in list order, onto an SDL renderer. Draw clears the target and
 * sets each item's clip, then hands the item to the image, text or skeleton path; these describe
 * where it goes as a Frame (an origin and two edge vectors) plus triangles of the unit square. All
 * but the masked fill end in DrawTriangles, which maps to target pixels and chooses between a
 * rectangle copy and free geometry. Images and parts without a texture become tinted placeholders.
 * The clip, draw colour and blend modes are renderer state that carries over from call to call, so
 * each path sets what it needs.
 */
#include "platform/sdl/draw_list_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "build/build_settings.h"
#include "platform/engine/object.h"
#include "platform/sdl/colors.h"
#include "platform/sdl/mask_spans.h"
#include "platform/ui/rect_transform.h"

namespace engine::sdl {

namespace {

SDL_Color ToSdl(Color c) {
  Rgba8 p = ToRgba8(c);
  return {p.r, p.g, p.b, p.a};
}

float Length(Vector2 v) { return v.magnitude(); }

// The default takes in the left anchors.
TextAlign HorizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return TextAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Left;
  }
}

// 0 upper, 1 middle, 2 lower.
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }

// Screen units per unit of the object's own rect, for sizes given in the
// object's units (font sizes): the canvas scale and the object's scale.
float UnitScale(const DrawItem& item) {
  if (Object* o = item.object.get())
    if (RectTransform* rt = o->rectTransform()) {
      Rect local = rt->rect();
      // A rect 100 units wide whose lower edge measures 250 on screen gives 2.5. The height stands
      // in when the width is zero.
      if (local.width > 0) return Length(item.corners[3] - item.corners[0]) / local.width;
      if (local.height > 0) return Length(item.corners[1] - item.corners[0]) / local.height;
    }
  // Without an object, or with a rect of no size, sizes are taken as they are.
  return 1;
}

}  // namespace

// Members are initialised in declaration order, so style_ has to be declared before texts_, which
// reads the font path from it after the move.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, RenderStyle style)
    : renderer_(renderer),
      style_(std::move(style)),
      textures_(renderer),
      texts_(renderer, style_.fontPath.empty() ? std::string(build_settings::kUiFont) : style_.fontPath) {}

void DrawListRenderer::Draw(const std::vector<DrawItem>& items, const ScreenMapping& mapping) {
  // A clip left on the renderer would also cut the background fill below.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  Rgba8 bars = ToRgba8(style_.bars), bg = ToRgba8(style_.background);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  // The clear covers the whole target in the bar colour; the background then goes over the
  // viewport, so bars remain only around it.
  SDL_RenderClear(renderer_);
  // SetClip reads viewport_, so it has to be set before the first item.
  viewport_ = mapping.viewport();
  SDL_Rect view{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &view);
  // Blending comes on only now: the two fills above replace what was there, while items are laid
  // over one another.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (const DrawItem& item : items) {
    if (item.color.a <= 0) continue;  // listed for the hit test, invisible
    if (!SetClip(item, mapping)) continue;
    switch (item.kind) {
      case DrawItem::Kind::Image:
        DrawImage(item, mapping);
        break;
      case DrawItem::Kind::Text:
        DrawText(item, mapping);
        break;
      case DrawItem::Kind::Skeleton:
        DrawSkeleton(item, mapping);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Both caches end their frame after the last item, when no texture or text image of this list is
  // still to be drawn.
  textures_.EndFrame();
  texts_.EndFrame();
}

// Limits drawing to the viewport and, when the item has one, to its own clip, so nothing spills
// onto the bars. When no pixel is left it returns false and the previous clip stays set, which is
// why the caller must then skip the item.
bool DrawListRenderer::SetClip(const DrawItem& item, const ScreenMapping& mapping) {
  PixelRect clip = viewport_;
  if (item.clip) clip = Intersect(clip, mapping.ToTarget(*item.clip));
  if (clip.empty()) return false;
  SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

void DrawListRenderer::DrawImage(const DrawItem& item, const ScreenMapping& mapping) {
  // An image with holes is painted as plain colour: its sprite, fill and aspect settings play no
  // part.
  if (!item.holes.empty()) {
    DrawMasked(item, mapping);
    return;
  }
  // Corner 0 is the origin, s runs to corner 3 along the width and t to corner 1 along the height.
  // Keeping them as vectors lets a rotated rect pass through the same code.
  Frame frame{item.corners[0], item.corners[3] - item.corners[0], item.corners[1] - item.corners[0]};
  const Sprite* sprite = item.sprite.get();
  if (sprite && item.preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0) {
    float w = Length(frame.s), h = Length(frame.t);
    if (w > 0 && h > 0) {
      float spriteAspect = sprite->rect.width / sprite->rect.height, rectAspect = w / h;
      if (spriteAspect < rectAspect) {
        // A square sprite in a 200 by 100 rect has a share of 1 / 2 = 0.5: the frame starts a
        // quarter of the way in and is half as wide.
        float share = spriteAspect / rectAspect;
        frame = {frame.At((1 - share) / 2, 0), frame.s * share, frame.t};
      } else {
        // The sprite is the wider one here, so the height shrinks instead: a 2:1 sprite in a
        // square rect keeps half of it, centred.
        float share = rectAspect / spriteAspect;
        frame = {frame.At(0, (1 - share) / 2), frame.s, frame.t * share};
      }
    }
  }
  auto shape = FillTriangles(item.imageType, item.fillMethod, item.fillAmount, item.fillOrigin, item.fillClockwise);
  // Nothing is filled, so there is no placeholder or outline either.
  if (shape.empty()) return;
  if (!sprite) {
    DrawTriangles(frame, shape, item.color, nullptr, {}, mapping);
    return;
  }
  TextureCache::Copy copy = textures_.Get(sprite->texture);
  if (!copy.texture) {
    // A partly filled image still takes its tint from the sprite's name but gets no label, which
    // would be centred on the full frame and not on the filled part.
    bool partial = item.imageType == ImageType::Filled && item.fillAmount < 1;
    DrawPlaceholder(item, frame, shape, sprite->name, partial ? std::string() : sprite->name, mapping);
    return;
  }
  // A sliced image whose sprite has no border is drawn below like a simple one.
  if (item.imageType == ImageType::Sliced && sprite->hasBorder()) {
    DrawSliced(item, frame, copy, mapping);
    return;
  }
  DrawTriangles(frame, shape, item.color, copy.texture, RegionOf(*sprite, 0, 0, 1, 1), mapping, copy.opaque);
}

// Turns fractions of the sprite's rect, counted from its lower left, into texture coordinates
// counted from the top. For a rect at y 0 and 64 high in a texture of 256 rows, v0 is 1 and v1 is
// 0.75, so v falls as y rises. The sprite's texture must not be null; callers get here only after
// the cache returned a copy for it.
DrawListRenderer::Region DrawListRenderer::RegionOf(const Sprite& sprite, float x0, float y0, float x1, float y1) {
  const Texture& t = *sprite.texture;
  float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
  const Rect& r = sprite.rect;
  // Sprite rects count texture rows from the bottom.
  return {(r.x + r.width * x0) / tw, 1 - (r.y + r.height * y0) / th, (r.x + r.width * x1) / tw,
          1 - (r.y + r.height * y1) / th};
}

// Nine pieces: the corners keep their size (one sprite pixel a canvas unit
// at 100 pixels per unit), the edges stretch along, the middle both ways.
// A rect smaller than its borders shrinks them in proportion.
void DrawListRenderer::DrawSliced(const DrawItem& item, const Frame& frame, const TextureCache::Copy& copy,
                                  const ScreenMapping& mapping) {
  const Sprite& sprite = *item.sprite;
  // Screen units per sprite pixel: a 20-pixel border at 100 pixels per unit and a unit scale of
  // 1.5 is 30 wide.
  const float unit = UnitScale(item) * 100 / sprite.pixelsPerUnit;
  const float w = Length(frame.s), h = Length(frame.t);
  if (w <= 0 || h <= 0) return;
  float l = sprite.border.x * unit, b = sprite.border.y * unit, r = sprite.border.z * unit, t = sprite.border.w * unit;
  if (l + r > w) {
    // Borders of 30 and 10 in a width of 20 become 15 and 5. Taking r as the remainder makes the
    // two meet exactly. The divisor cannot be zero, since l + r exceeds a positive w.
    l = w * sprite.border.x / (sprite.border.x + sprite.border.z);
    r = w - l;
  }
  if (b + t > h) {
    b = h * sprite.border.y / (sprite.border.y + sprite.border.w);
    t = h - b;
  }
  const float fx[4] = {0, l / w, 1 - r / w, 1};
  const float fy[4] = {0, b / h, 1 - t / h, 1};
  const float sw = sprite.rect.width, sh = sprite.rect.height;
  // The same cuts as fx and fy, but in fractions of the sprite. They ignore the shrinking above,
  // so a shrunken corner still shows its whole border, squeezed.
  const float ux[4] = {0, sprite.border.x / sw, 1 - sprite.border.z / sw, 1};
  const float uy[4] = {0, sprite.border.y / sh, 1 - sprite.border.w / sh, 1};
  const auto square = FillTriangles(ImageType::Simple, FillMethod::Horizontal, 1, 0, true);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // A missing border gives two equal cuts, and so does a middle squeezed out by the borders;
      // such pieces have no area.
      if (fx[i + 1] <= fx[i] || fy[j + 1] <= fy[j]) continue;
      Frame piece{frame.At(fx[i], fy[j]), frame.s * (fx[i + 1] - fx[i]), frame.t * (fy[j + 1] - fy[j])};
      DrawTriangles(piece, square, item.color, copy.texture, RegionOf(sprite, ux[i], uy[j], ux[i + 1], uy[j + 1]),
                    mapping, copy.opaque);
    }
}

void DrawListRenderer::DrawSkeleton(const DrawItem& item, const ScreenMapping& mapping) {
  const auto square = FillTriangles(ImageType::Simple, FillMethod::Horizontal, 1, 0, true);
  // With no parts to show, one placeholder fills the item's rect, tinted by the item's name and
  // labelled with the animation when there is one.
  if (item.parts.empty()) {
    Frame frame{item.corners[0], item.corners[3] - item.corners[0], item.corners[1] - item.corners[0]};
    DrawPlaceholder(item, frame, square, item.name, item.animation.empty() ? item.name : item.animation, mapping);
    return;
  }
  for (const DrawPart& part : item.parts) {
    Frame frame{part.corners[0], part.corners[3] - part.corners[0], part.corners[1] - part.corners[0]};
    // Each part is looked up on its own, so one without a sprite or texture becomes a placeholder
    // while the others are drawn normally. Parts take the item's colour and are drawn in list
    // order, later ones on top.
    TextureCache::Copy copy = part.sprite ? textures_.Get(part.sprite->texture) : TextureCache::Copy{};
    if (!copy.texture) {
      DrawPlaceholder(item, frame, square, part.name, part.name, mapping);
      continue;
    }
    DrawTriangles(frame, square, item.color, copy.texture, RegionOf(*part.sprite, 0, 0, 1, 1), mapping, copy.opaque);
  }
}

// Fills the item's screen rectangle except for its holes, working in target pixels. It goes by
// screenRect and not by the corners, so a rotation is not followed.
void DrawListRenderer::DrawMasked(const DrawItem& item, const ScreenMapping& mapping) {
  // The holes are copied because they are converted in place and the item must stay unchanged.
  std::vector<MaskHole> holes = item.holes;
  for (MaskHole& h : holes) {
    h.center = mapping.ToTarget(h.center);
    // The centre is a position and goes through the full mapping; the extent is a size and is only
    // scaled.
    h.extent = h.extent * mapping.scale;
  }
  std::vector<PixelRect> spans = MaskedSpans(mapping.ToTarget(item.screenRect), holes);
  std::vector<SDL_Rect> rects;
  rects.reserve(spans.size());
  for (const PixelRect& r : spans) rects.push_back({r.x, r.y, r.w, r.h});
  SDL_Color c = ToSdl(item.color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
}

void DrawListRenderer::DrawText(const DrawItem& item, const ScreenMapping& mapping) {
  Frame frame{item.corners[0], item.corners[3] - item.corners[0], item.corners[1] - item.corners[0]};
  float widthPx = Length(frame.s) * mapping.scale, heightPx = Length(frame.t) * mapping.scale;
  // Besides skipping what cannot be seen, this keeps the divisions by widthPx valid and the
  // whole-number width for the cache at least 1.
  if (widthPx < 1 || item.text.empty()) return;
  // A font size of 24 at a unit scale of 1.5 and a mapping scale of 2 is rendered at 72 pixels, so
  // the text is not stretched afterwards.
  int pixelSize = static_cast<int>(std::lround(static_cast<float>(item.fontSize) * UnitScale(item) * mapping.scale));
  TextAlign align = HorizontalOf(item.alignment);
  const TextCache::Image* image = texts_.Get(item.text, pixelSize, static_cast<int>(widthPx), align);
  if (!image) return;
  float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
  // The offset may be negative: a centred image of 300 pixels in a rect of 200 starts at -50 and
  // overflows both sides equally.
  float x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (widthPx - w) / 2 : widthPx - w;
  int vertical = VerticalOf(item.alignment);
  float y = vertical == 0 ? 0 : vertical == 1 ? (heightPx - h) / 2 : heightPx - h;  // from the top
  // The block in the rect's unit square; text may overflow the rect.
  float s0 = x / widthPx, s1 = (x + w) / widthPx;
  // y counts down from the top but t counts up. An image 40 high, centred in 100, has y 30 and so
  // spans t from 0.3 to 0.7.
  float tTop = heightPx > 0 ? 1 - y / heightPx : 1, tBottom = heightPx > 0 ? 1 - (y + h) / heightPx : 0;
  Frame block{frame.At(s0, tBottom), frame.s * (s1 - s0), frame.t * (tTop - tBottom)};
  // A rect without height has no usable t edge, so it is made from s turned by a quarter and
  // scaled to the image's height. The text then stands on the rect's line, whatever its vertical
  // anchor.
  if (heightPx <= 0) block.t = Vector2{-frame.s.y, frame.s.x} * (h / widthPx);
  DrawTriangles(block, FillTriangles(ImageType::Simple, FillMethod::Horizontal, 1, 0, true), item.color, image->texture,
                {}, mapping);
}

// Stands in for an image that has no texture: the tinted shape first, then the outline, then the
// label on top. The name picks the tint and the label is the text shown, so a caller can leave the
// label empty and keep the colour.
void DrawListRenderer::DrawPlaceholder(const DrawItem& item, const Frame& frame, const std::vector<UnitTriangle>& shape,
                                       const std::string& name, const std::string& label,
                                       const ScreenMapping& mapping) {
  // Multiplying by the item's colour lets the placeholder fade and darken as the image would.
  Color tint = Multiply(PlaceholderTint(name), item.color);
  DrawTriangles(frame, shape, tint, nullptr, {}, mapping);
  // The outline shows the full extent, also of a partly filled image.
  Rgba8 edge = ToRgba8(Color{tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.55f, tint.a});
  SDL_FPoint pts[5];
  // The fifth point repeats the first and closes the outline.
  const Vector2 corners[5] = {frame.At(0, 0), frame.At(0, 1), frame.At(1, 1), frame.At(1, 0), frame.At(0, 0)};
  for (int i = 0; i < 5; ++i) {
    Vector2 p = mapping.ToTarget(corners[i]);
    pts[i] = {p.x, p.y};
  }
  SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, edge.a);
  SDL_RenderDrawLinesF(renderer_, pts, 5);
  if (style_.placeholderLabels && !label.empty())
    DrawLabel(label, frame, Color{0.1f, 0.1f, 0.1f, item.color.a}, mapping);
}

void DrawListRenderer::DrawLabel(const std::string& text, const Frame& frame, Color color,
                                 const ScreenMapping& mapping) {
  float widthPx = Length(frame.s) * mapping.scale, heightPx = Length(frame.t) * mapping.scale;
  // Rects under 24 by 10 target pixels get no label. The width given to the cache below is
  // therefore at least 20.
  if (widthPx < 24 || heightPx < 10) return;
  // A rect 50 pixels high gives 15; one of 20 would give 6 and is raised to 8, and one of 100 is
  // held at 20.
  int pixelSize = std::clamp(static_cast<int>(heightPx * 0.3f), 8, 20);
  const TextCache::Image* image = texts_.Get(text, pixelSize, static_cast<int>(widthPx) - 4, TextAlign::Center);
  // Unlike item text, a label that came out higher than its rect is dropped, not left to overflow.
  if (!image || static_cast<float>(image->height) > heightPx) return;
  float s0 = (widthPx - static_cast<float>(image->width)) / 2 / widthPx;
  float t0 = (heightPx - static_cast<float>(image->height)) / 2 / heightPx;
  // s0 and t0 are the margins on either side: an image 60 wide in 100 gives 0.2, leaving 0.6 for
  // the block, so the image keeps its own size.
  Frame block{frame.At(s0, t0), frame.s * (1 - 2 * s0), frame.t * (1 - 2 * t0)};
  DrawTriangles(block, FillTriangles(ImageType::Simple, FillMethod::Horizontal, 1, 0, true), color, image->texture, {},
                mapping);
}

// Draws unit-square triangles placed by the frame, either as one rectangle or as free geometry.
// The region says which part of the texture the whole unit square covers, so a partial shape
// samples only its share of it; without a texture the region is not used.
void DrawListRenderer::DrawTriangles(const Frame& frame, const std::vector<UnitTriangle>& shape, Color color,
                                     SDL_Texture* texture, Region region, const ScreenMapping& mapping,
                                     bool opaqueTexture) {
  if (shape.empty() || color.a <= 0) return;
  SDL_Color c = ToSdl(color);
  // Copying without blending needs both an opaque texture and full alpha. The mode stays on the
  // texture, which several items may share, so it is set on each draw.
  if (texture) SDL_SetTextureBlendMode(texture, opaqueTexture && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Upright rectangles (nearly everything) go through the renderer's
  // rectangle copy: faster, and it samples textures exactly, where the
  // software renderer's triangles stretch a texture by one texel.
  Vector2 lo{1, 1}, hi{0, 0};
  for (const UnitTriangle& tri : shape)
    for (Vector2 u : tri)
      lo = {std::min(lo.x, u.x), std::min(lo.y, u.y)}, hi = {std::max(hi.x, u.x), std::max(hi.y, u.y)};
  // The shape is a box when it covers its whole bounding box. A half-filled bar covers 0.5 of a
  // 0.5 box and passes; a lone diagonal triangle covers 0.5 of a box of 1 and does not.
  bool box = std::fabs(CoveredArea(shape) - (hi.x - lo.x) * (hi.y - lo.y)) < 1e-5f;
  // Rotated, skewed or mirrored frames fail this and take the triangle path.
  bool upright = frame.s.y == 0 && frame.t.x == 0 && frame.s.x > 0 && frame.t.y > 0;
  if (box && upright) {
    // Target rows run downwards, so the shape's highest y gives the top edge.
    Vector2 a = mapping.ToTarget(frame.At(lo.x, hi.y)), b = mapping.ToTarget(frame.At(hi.x, lo.y));
    // Edges snap to whole pixels: a renderer that truncates position and size
    // apart would leave a gap between two rects sharing a fractional edge.
    const float left = std::round(a.x), top = std::round(a.y);
    // The size is the difference of two rounded edges: neighbours from 10.4 to 20.6 and from 20.6
    // to 30 become 10 to 21 and 21 to 30.
    SDL_FRect dst{left, top, std::round(b.x) - left, std::round(b.y) - top};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = math::Lerp(region.u0, region.u1, lo.x), u1 = math::Lerp(region.u0, region.u1, hi.x);
    // v0 is taken at hi.y because the source rectangle, like the target one, starts at its top
    // row.
    float v0 = math::Lerp(region.v0, region.v1, hi.y), v1 = math::Lerp(region.v0, region.v1, lo.y);
    // The source rectangle is in whole texels: u from 0.25 to 0.5 of a 256-wide texture gives x 64
    // and width 64.
    int x0 = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
    int y0 = static_cast<int>(std::lround(v0 * static_cast<float>(th)));
    SDL_Rect src{x0, y0, static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - x0,
                 static_cast<int>(std::lround(v1 * static_cast<float>(th))) - y0};
    // A region that rounds to less than one texel has nothing to copy.
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    return;
  }
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(shape.size() * 3);
  for (const UnitTriangle& tri : shape)
    for (Vector2 u : tri) {
      Vector2 p = mapping.ToTarget(frame.At(u.x, u.y));
      SDL_Vertex v;
      v.position = {p.x, p.y};
      v.color = c;
      // Coordinates are interpolated from the unit square, not from the placed point, so the image
      // turns with the frame.
      v.tex_coord = {math::Lerp(region.u0, region.u1, u.x), math::Lerp(region.v0, region.v1, u.y)};
      vertices.push_back(v);
    }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertices carry the tint
    SDL_SetTextureAlphaMod(texture, 255);
  }
  // With no index list, each three vertices in a row form one triangle, the order in which they
  // were added above.
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace engine::sdl
