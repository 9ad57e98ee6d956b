/*
 * Fetches sprite atlases through the content bundle loader and looks up sprites in them by name. A
 * sprite getter obtains its atlas first and hands it to SpriteOf, so an atlas that could not be
 * loaded shows up as a null sprite.
 */
#include "screens/resources/common_resources.h"

#include "screens/bundles/content_bundle_loader.h"

namespace {
using AtlasPtr = std::shared_ptr<const engine::SpriteAtlas>;

std::shared_ptr<const engine::Sprite> SpriteOf(const AtlasPtr& atlas, const std::string& name) {
  return atlas ? atlas->GetSprite(name) : nullptr;
}
}  // namespace

// The loader answers inside the call, so the slot holds the atlas right after it.
AtlasPtr CommonResources::LoadCommonAtlas() {
  AtlasPtr slot;
  // The callback writes to a local by reference; if it ran after this function had returned, it
  // would write to a dead slot.
  ContentBundleLoader::Instance()->LoadCommonBundle([&slot](AtlasPtr atlas) { slot = std::move(atlas); });
  return slot;
}

AtlasPtr CommonResources::LoadShopAtlas() {
  AtlasPtr slot;
  ContentBundleLoader::Instance()->LoadShopAtlas([&slot](AtlasPtr atlas) { slot = std::move(atlas); });
  return slot;
}

std::shared_ptr<const engine::Sprite> CommonResources::GetSpriteCommonAtlas(const std::string& name) {
  return SpriteOf(LoadCommonAtlas(), name);
}

std::shared_ptr<const engine::Sprite> CommonResources::GetSpriteShopAtlas(const std::string& name) {
  return SpriteOf(LoadShopAtlas(), name);
}

// Region 3 asks for "coin3".
std::shared_ptr<const engine::Sprite> CommonResources::LoadIconCoin(int regionId) {
  return GetSpriteCommonAtlas("coin" + std::to_string(regionId));
}
