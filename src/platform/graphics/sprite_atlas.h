#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/sprite.h"

namespace engine {

// A named set of sprites, usually regions of one atlas image.
class SpriteAtlas {
 public:
  virtual ~SpriteAtlas() = default;
  // The sprite of that name, or nothing.
  virtual std::shared_ptr<const Sprite> GetSprite(std::string_view name) const = 0;
};

// An atlas whose sprites are handed to it one by one (tests, generated art).
class MemorySpriteAtlas : public SpriteAtlas {
 public:
  void Add(std::shared_ptr<const Sprite> sprite) { sprites_[sprite->name] = std::move(sprite); }
  std::shared_ptr<const Sprite> GetSprite(std::string_view name) const override;

 private:
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

// Where templates find sprites by atlas name and sprite name. Whoever loads
// atlases (the asset archives) registers them, or sets a resolver that
// loads an atlas on its first request. Per run: a new engine starts empty.
struct SpriteAtlases {
  using Resolver = std::function<std::shared_ptr<const SpriteAtlas>(std::string_view atlasName)>;

  static void Register(std::string name, std::shared_ptr<const SpriteAtlas> atlas);
  static void Unregister(std::string_view name);
  static void SetResolver(Resolver resolver);
  // A registered atlas, else the resolver's, else a built-in resource atlas
  // (LoadResourceAtlas); the one found is then registered.
  static std::shared_ptr<const SpriteAtlas> Find(std::string_view name);
  static std::shared_ptr<const Sprite> FindSprite(std::string_view atlas, std::string_view sprite);
  // A sprite of an atlas that is not loaded yet (a template read early in
  // the run): it has no picture until that atlas is registered or found,
  // then it takes the atlas's sprite of that name. If the atlas lacks it, a
  // log line names it and it stays without a picture.
  static std::shared_ptr<const Sprite> Awaiting(std::string_view atlas, std::string_view sprite);
  // Asks again (Find) for each atlas that sprites await: for a moment the
  // resolver can answer that it could not before (a scene loaded).
  static void ResolveAwaiting();
};

}  // namespace engine
