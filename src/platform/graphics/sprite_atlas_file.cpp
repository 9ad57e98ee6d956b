/*
 * Reads a sprite atlas description strictly: the first fault gives no atlas at all rather than a
 * partial one. ReadSprite throws Bad with the reason, and Read turns it into null and an error
 * text. TexturePath is a separate step, because the caller has to decode the image before it can
 * pass it to Read.
 */
#include "platform/graphics/sprite_atlas_file.h"

#include <cmath>
#include <set>

namespace engine {

namespace {

// Carries the reason from a nested check to the catch in Read, and does not leave this file.
struct Bad {
  std::string why;
};

// After a false result `out` may be partly written, so callers use it only after true.
bool ReadNumbers(const json::Value& v, size_t count, float* out) {
  if (!v.is_array() || v.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
    // Tested after the conversion to float, so a value that is infinite as a float is refused too.
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

// The texture serves only for the bounds check; Read attaches it to the sprite afterwards. The
// index identifies the entry in errors until its name is known.
Sprite ReadSprite(const json::Value& s, const Texture* texture, size_t index) {
  const std::string where = "sprites[" + std::to_string(index) + "]";
  if (!s.is_object()) throw Bad{where + " is not an object"};
  // Refusing unknown keys makes a misspelt optional key an error instead of a silent default.
  for (auto it = s.begin(); it != s.end(); ++it)
    if (it.key() != "name" && it.key() != "rect" && it.key() != "pivot" && it.key() != "pixelsPerUnit" &&
        it.key() != "border")
      throw Bad{"unknown key '" + it.key() + "' in " + where};
  if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
    throw Bad{where + " has no name"};
  Sprite sprite;
  sprite.name = s["name"].get<std::string>();
  float r[4];
  if (!s.contains("rect") || !ReadNumbers(s["rect"], 4, r) || r[2] < 0 || r[3] < 0)
    throw Bad{"the sprite '" + sprite.name + "' has no rectangle [x, y, width, height] of a size of at least 0"};
  sprite.rect = {r[0], r[1], r[2], r[3]};
  // Touching the edge is allowed: in a texture 256 wide, x 192 with width 64 ends at 256 and
  // passes, while width 65 ends at 257 and fails. Without a texture there are no bounds to check.
  if (texture && (r[0] < 0 || r[1] < 0 || r[0] + r[2] > texture->width || r[1] + r[3] > texture->height))
    throw Bad{"the sprite '" + sprite.name + "' lies outside its texture"};
  if (s.contains("pivot")) {
    float p[2];
    if (!ReadNumbers(s["pivot"], 2, p)) throw Bad{"the pivot of '" + sprite.name + "' is not [x, y]"};
    sprite.pivot = {p[0], p[1]};
  }
  if (s.contains("pixelsPerUnit")) {
    const json::Value& ppu = s["pixelsPerUnit"];
    // Written as "not above 0" so that NaN fails as well.
    if (!ppu.is_number() || !(ppu.get<float>() > 0) || !std::isfinite(ppu.get<float>()))
      throw Bad{"the pixelsPerUnit of '" + sprite.name + "' is not a number above 0"};
    sprite.pixelsPerUnit = ppu.get<float>();
  }
  if (s.contains("border")) {
    float b[4];
    // Opposite edges must fit together: a sprite 40 wide takes left 20 and right 20, but left 25
    // and right 20 make 45 and are refused.
    if (!ReadNumbers(s["border"], 4, b) || b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > r[2] ||
        b[1] + b[3] > r[3])
      throw Bad{"the border of '" + sprite.name + "' is not [left, bottom, right, top] within the sprite"};
    sprite.border = {b[0], b[1], b[2], b[3]};
  }
  return sprite;
}

}  // namespace

std::optional<std::string> SpriteAtlasFile::TexturePath(const json::Value& description) {
  if (!description.is_object() || !description.contains("texture")) return std::nullopt;
  const json::Value& t = description["texture"];
  // An explicit null counts the same as leaving the key out.
  if (t.is_null()) return std::nullopt;
  if (!t.is_string()) throw json::JsonError("'texture' is not a text");
  return t.get<std::string>();
}

std::shared_ptr<MemorySpriteAtlas> SpriteAtlasFile::Read(const json::Value& description,
                                                         std::shared_ptr<const Texture> texture, std::string* error) {
  try {
    if (!description.is_object()) throw Bad{"the atlas is not an object"};
    for (auto it = description.begin(); it != description.end(); ++it)
      if (it.key() != "texture" && it.key() != "sprites") throw Bad{"unknown key '" + it.key() + "'"};
    if (!description.contains("sprites") || !description["sprites"].is_array()) throw Bad{"no list of sprites"};
    auto atlas = std::make_shared<MemorySpriteAtlas>();
    std::set<std::string> names;
    const json::Value& sprites = description["sprites"];
    for (size_t i = 0; i < sprites.size(); ++i) {
      Sprite sprite = ReadSprite(sprites[i], texture.get(), i);
      // Without this check, Add would silently replace the earlier sprite of that name.
      if (!names.insert(sprite.name).second) throw Bad{"the sprite name '" + sprite.name + "' is used twice"};
      // The sprites share ownership of one texture, which lives at least as long as any of them.
      sprite.texture = texture;
      atlas->Add(std::make_shared<const Sprite>(std::move(sprite)));
    }
    return atlas;
  } catch (const Bad& bad) {
    if (error) *error = bad.why;
    return nullptr;
  }
}

}  // namespace engine
