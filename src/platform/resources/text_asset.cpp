/*
 * Loads a resource's text and names it by the last path segment: "levels/level_1" becomes
 * "level_1". An empty file still gives an asset, not null.
 */
#include "platform/resources/text_asset.h"

#include "platform/resources/resource_provider.h"

namespace engine {

std::shared_ptr<const TextAsset> TextAsset::Load(std::string_view path) {
  auto text = ResourceProvider::LoadText(path);
  if (!text) return nullptr;
  size_t slash = path.rfind('/');
  auto asset = std::make_shared<TextAsset>();
  asset->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  asset->text = std::move(*text);
  return asset;
}

}  // namespace engine
