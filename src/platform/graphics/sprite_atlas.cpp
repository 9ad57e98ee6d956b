#include "platform/graphics/sprite_atlas.h"

#include "platform/engine/run_static.h"
#include "platform/graphics/resource_atlas.h"

namespace engine {

namespace {
struct State {
  std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases;
  SpriteAtlases::Resolver resolver;
};
RunStatic<State> gState;
}  // namespace

std::shared_ptr<const Sprite> MemorySpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

void SpriteAtlases::Register(std::string name, std::shared_ptr<const SpriteAtlas> atlas) {
  gState->atlases[std::move(name)] = std::move(atlas);
}

void SpriteAtlases::Unregister(std::string_view name) {
  auto& atlases = gState->atlases;
  if (auto it = atlases.find(name); it != atlases.end()) atlases.erase(it);
}

void SpriteAtlases::SetResolver(Resolver resolver) { gState->resolver = std::move(resolver); }

std::shared_ptr<const SpriteAtlas> SpriteAtlases::Find(std::string_view name) {
  State& s = gState.get();
  if (auto it = s.atlases.find(name); it != s.atlases.end()) return it->second;
  auto atlas = s.resolver ? s.resolver(name) : nullptr;
  if (!atlas) atlas = LoadResourceAtlas(name);
  if (atlas) s.atlases[std::string(name)] = atlas;
  return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlases::FindSprite(std::string_view atlas, std::string_view sprite) {
  auto a = Find(atlas);
  return a ? a->GetSprite(sprite) : nullptr;
}

}  // namespace engine
