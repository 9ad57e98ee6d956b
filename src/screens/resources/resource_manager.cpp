/*
 * Loads sprite atlases and templates from the general, hotel and character archives and keeps the
 * atlases for sprite lookups. Archive reads go through ReadArchive, which picks the path, lends
 * the open archive to a callback and closes it afterwards, so a loader has to take its object
 * inside that callback. Hotel loads use the hotel id current at the time of the call and set their
 * flag only on success. ClearCache drops the hotel state before another hotel is loaded; the
 * general atlas stays outside that cycle.
 */
#include "screens/resources/resource_manager.h"

#include <algorithm>

#include "foundation/tables/gameplay_define.h"
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/log_manager.h"
#include "level/api_manager_downloads.h"
#include "level/game_play_manager.h"
#include "platform/resources/paths.h"
#include "screens/bundles/content_bundle_loader.h"
#include "screens/bundles/content_bundle_support.h"

namespace GamePlay {

namespace {

// The id follows the prefix directly and no slash is added at the end, so callers put "/" before
// the file name.
std::string HotelFolder(int hotel) { return std::string(GameplayDefine::PathFileRestaurant) + std::to_string(hotel); }

// Letters, digits, "_" and "-", 1 to 64 of them: a name from level data that
// becomes part of a path.
bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // Ranges are spelled out so the result does not depend on the locale. Neither a dot nor a
    // slash passes, so "../x" is refused.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::shared_ptr<const engine::Sprite> SpriteOf(const ResourceManager::AtlasPtr& atlas, const std::string& name) {
  return atlas ? atlas->GetSprite(name) : nullptr;
}

}  // namespace

void ResourceManager::Start() { LoadGeneralBundle(); }

void ResourceManager::ReadArchive(const std::string& relative, bool downloaded,
                                  const std::function<void(const Archive&)>& use) {
  // The downloaded copy is read without testing that it exists.
  const std::string path = downloaded ? (engine::Paths::PersistentDataPath() / relative).string()
                                      : ContentBundleSupport::GetLocalPath(relative);
  // `use` is captured by reference, and the callers' lambdas hold their locals the same way. This
  // relies on the loader answering before ReadArchive returns.
  ContentBundleLoader::Instance()->OnLoadAssetBundle(path, [this, &use](Archive archive) {
    use(archive);
    ReleaseBundle(archive);
  });
}

void ResourceManager::SetAtlas(AtlasPtr& slot, AtlasPtr atlas, const std::string& name) {
  slot = std::move(atlas);
  // Registers the slot, not `atlas`, which the move has just emptied.
  engine::SpriteAtlases::Register(name, slot);
}

void ResourceManager::LoadGeneralBundle() {
  const std::string relative = std::string(GameplayDefine::PathFileGeneral) + "/" + fileBundleGeneral;
  ReadArchive(relative, APIManager::CheckHasKeyDownloadGeneralData(), [this](const Archive& archive) {
    // If the atlas is missing, the slot keeps its value; while it is null, GetSpriteCommon goes on
    // handing out awaiting sprites.
    if (auto atlas = archive->LoadSpriteAtlas(fileBundleGeneral)) SetAtlas(commonAtlas, atlas, fileBundleGeneral);
  });
}

void ResourceManager::LoadHotelResource() {
  DebugUtils::LogError("LoadHotelResource : " + std::to_string(GamePlayManager::currentHotel.get()));
  LoadAtlasGameplay();
  LoadUpgradeGameplay();
}

void ResourceManager::LoadAtlasGameplay() {
  const int hotel = GamePlayManager::currentHotel.get();
  // For hotel 3 this is "atlas3": the archive's file name, the atlas's name inside it and the name
  // it is registered under.
  const std::string name = fileAtlasGamePlay + std::to_string(hotel);
  ReadArchive(HotelFolder(hotel) + "/" + name, APIManager::CheckHotelIsDownloaded(hotel),
              [this, &name](const Archive& archive) {
                if (auto atlas = archive->LoadSpriteAtlas(name)) {
                  SetAtlas(atlasGamePlay, atlas, name);
                  // Kept so that ClearCache can unregister this very name even if currentHotel has
                  // changed by then.
                  registeredAtlas_ = name;
                  doneLoadAtlas = true;
                }
              });
}

// Works like LoadAtlasGameplay with its own slot, name and flag. One can fail while the other
// succeeds, and IsLoadGameplayComplete needs both.
void ResourceManager::LoadUpgradeGameplay() {
  const int hotel = GamePlayManager::currentHotel.get();
  const std::string name = fileUpgradeGamePlay + std::to_string(hotel);
  ReadArchive(HotelFolder(hotel) + "/" + name, APIManager::CheckHotelIsDownloaded(hotel),
              [this, &name](const Archive& archive) {
                if (auto atlas = archive->LoadSpriteAtlas(name)) {
                  SetAtlas(upgradeGamePlay, atlas, name);
                  registeredUpgrade_ = name;
                  doneLoadUpgrade = true;
                }
              });
}

std::shared_ptr<const engine::Sprite> ResourceManager::GetSpriteCommon(const std::string& sprName) const {
  // Asked before this component started (the level's bar is set up first):
  // the picture comes once the atlas is read.
  if (!commonAtlas && !sprName.empty()) return engine::SpriteAtlases::Awaiting(fileBundleGeneral, sprName);
  // Reached with the atlas loaded or with an empty name; an empty name without an atlas gives
  // null.
  return SpriteOf(commonAtlas, sprName);
}
// Unlike GetSpriteCommon, this leaves no sprite waiting: a caller that asks before
// LoadAtlasGameplay gets null and has to ask again.
std::shared_ptr<const engine::Sprite> ResourceManager::GetSpriteGameplay(const std::string& sprName) const {
  return SpriteOf(atlasGamePlay, sprName);
}
std::shared_ptr<const engine::Sprite> ResourceManager::GetSpriteUpgrade(const std::string& sprName) const {
  return SpriteOf(upgradeGamePlay, sprName);
}

// onFinish runs before this returns, while the archive is still open. It is not called at all when
// the archive or the template is missing.
void ResourceManager::LoadFileGameplay(TemplateAction onFinish) {
  const int hotel = GamePlayManager::currentHotel.get();
  const std::string name = std::string(fileHotel) + std::to_string(hotel);
  ReadArchive(HotelFolder(hotel) + "/" + name, APIManager::CheckHotelIsDownloaded(hotel),
              [&name, &onFinish](const Archive& archive) {
                if (auto floor = archive->LoadTemplate(name); floor && onFinish) onFinish(floor);
              });
}

void ResourceManager::LoadPlayer(const std::string& playerName, TemplateAction onFinish,
                                 std::function<void()> onRelease) {
  if (!IsSafeName(playerName)) {
    LogManager::LogError("Character name is not a plain name, not loaded: " + playerName);
    return;
  }
  // Tells an archive that opened but lacked the template, after which onRelease still runs, from
  // one that never opened, after which it does not.
  bool opened = false;
  ReadArchive(std::string(GameplayDefine::PathFileCharacter) + "/" + playerName,
              APIManager::CheckHasKeyDownloadGeneralData(), [&](const Archive& archive) {
                opened = true;
                if (auto character = archive->LoadTemplate(playerName); character && onFinish) onFinish(character);
              });
  if (opened && onRelease) onRelease();
}

std::shared_ptr<const engine::TemplateAsset> ResourceManager::LoadEffectItem(EffectType fxType) {
  const std::string name = EffectTypeName(fxType);
  // An empty name would make a path that ends at the folder.
  if (name.empty()) return nullptr;
  return engine::Templates::Load(std::string(GameplayDefine::PathEffectItem) + "/" + name);
}

void ResourceManager::ClearCache() {
  engine::SpriteAtlases::Unregister(registeredAtlas_);
  engine::SpriteAtlases::Unregister(registeredUpgrade_);
  atlasGamePlay = nullptr;
  upgradeGamePlay = nullptr;
  // The flags are static and do not follow the slots. Left true, they would make
  // IsLoadGameplayComplete report the previous hotel's load as the next one's.
  doneLoadAtlas = false;
  doneLoadUpgrade = false;
}

void ResourceManager::ReleaseBundle(const Archive& bundle) {
  if (bundle) bundle->Unload();
}

}  // namespace GamePlay
