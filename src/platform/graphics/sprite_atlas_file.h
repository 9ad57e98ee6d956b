#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/sprite_atlas.h"
#include "platform/graphics/texture.h"
#include "platform/json/json.h"

namespace engine {

// The description of a sprite atlas: named rectangles over an optional
// texture image,
//   {"texture": "common_atlas.png",
//    "sprites": [{"name": "coin1", "rect": [x, y, width, height],
//                 "pivot": [0.5, 0.5], "pixelsPerUnit": 100,
//                 "border": [left, bottom, right, top]}]}
// with rectangles in texture pixels from the lower left; "pivot",
// "pixelsPerUnit" and "border" (the edges a sliced image keeps) may be left
// out. Without "texture" the sprites have no
// image and are drawn as labelled placeholders of their size.
struct SpriteAtlasFile {
  // The texture path the description names; nothing when it names none.
  // Raises json::JsonError when "texture" is there but not a text.
  static std::optional<std::string> TexturePath(const json::Value& description);
  // The atlas, with `texture` (the decoded image of TexturePath, or nothing)
  // under every sprite. Nothing, with the reason in `error`, for an unknown
  // key, a missing, empty or repeated name, a rectangle that is not four
  // finite numbers with a size of at least 0, one outside the texture, or a
  // border that does not fit its sprite.
  static std::shared_ptr<MemorySpriteAtlas> Read(const json::Value& description, std::shared_ptr<const Texture> texture,
                                                 std::string* error);
};

}  // namespace engine
