/*
 * Keeps the run's atlases by name and completes sprites that were handed out before their atlas
 * came. Awaiting returns a sprite with only a name and remembers it; Register, or Find when it
 * loads the atlas, then copies the real sprite into that same object. ResolveAwaiting retries the
 * atlases still waited for. All of them share one State per run.
 */
#include "platform/graphics/sprite_atlas.h"

#include <iterator>
#include <set>

#include "platform/core/log.h"
#include "platform/engine/run_static.h"
#include "platform/graphics/resource_atlas.h"

namespace engine {

namespace {
struct State {
  std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases;
  SpriteAtlases::Resolver resolver;
  // Weak, so that waiting does not keep a sprite alive; a multimap, since many sprites can wait
  // for one atlas.
  std::multimap<std::string, std::weak_ptr<Sprite>, std::less<>> awaiting;
};
RunStatic<State> gState;

// The awaiting sprites of an atlas that has come take its pictures.
void Fill(State& s, const std::string& name, const SpriteAtlas& atlas) {
  auto [from, to] = s.awaiting.equal_range(name);
  for (auto it = from; it != to; ++it) {
    auto sprite = it->second.lock();
    if (!sprite) continue;
    if (auto found = atlas.GetSprite(sprite->name))
      *sprite = *found;
    else
      Log::Error("Sprite '" + sprite->name + "' of atlas '" + name + "' not found.");
  }
  // Entries go even when the atlas lacked the sprite, so each is logged once and not filled by a
  // later registration.
  s.awaiting.erase(from, to);
}
}  // namespace

std::shared_ptr<const Sprite> MemorySpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

void SpriteAtlases::Register(std::string name, std::shared_ptr<const SpriteAtlas> atlas) {
  // Must come before the next line, which moves both name and atlas away.
  if (atlas) Fill(gState.get(), name, *atlas);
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
  // A failed search is not stored, so the next Find asks the resolver again; ResolveAwaiting
  // depends on this.
  auto atlas = s.resolver ? s.resolver(name) : nullptr;
  if (!atlas) atlas = LoadResourceAtlas(name);
  if (atlas) {
    Fill(s, std::string(name), *atlas);
    s.atlases[std::string(name)] = atlas;
  }
  return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlases::FindSprite(std::string_view atlas, std::string_view sprite) {
  auto a = Find(atlas);
  return a ? a->GetSprite(sprite) : nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlases::Awaiting(std::string_view atlas, std::string_view sprite) {
  auto& awaiting = gState->awaiting;
  // Sprites no one holds any more wait for nothing.
  auto [from, to] = awaiting.equal_range(atlas);
  for (auto it = from; it != to;) it = it->second.expired() ? awaiting.erase(it) : std::next(it);
  auto waiting = std::make_shared<Sprite>();
  waiting->name = std::string(sprite);
  awaiting.emplace(std::string(atlas), waiting);
  return waiting;
}

void SpriteAtlases::ResolveAwaiting() {
  std::set<std::string> names;
  // Names are copied first because Find can erase from the awaiting map through Fill; the set also
  // asks once per atlas.
  for (const auto& [name, sprite] : gState->awaiting) names.insert(name);
  for (const std::string& name : names) Find(name);
}

}  // namespace engine
