#pragma once

#include <memory>
#include <string>

#include "platform/graphics/sprite_atlas.h"

// The two common atlases of the archive table and the hotels' coin icons.
// Holds nothing: every call asks the archive loader, which answers from its
// cache or reads the archive now, so an atlas that failed is tried again.
class CommonResources {
 public:
  // "common_atlas" / "shop_atlas", or nothing.
  static std::shared_ptr<const engine::SpriteAtlas> LoadCommonAtlas();
  static std::shared_ptr<const engine::SpriteAtlas> LoadShopAtlas();
  static std::shared_ptr<const engine::Sprite> GetSpriteCommonAtlas(const std::string& name);
  static std::shared_ptr<const engine::Sprite> GetSpriteShopAtlas(const std::string& name);
  // The common sprite "coin" + the id; callers pass a hotel id.
  static std::shared_ptr<const engine::Sprite> LoadIconCoin(int regionId);
};
