#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/archives/asset_archive.h"
#include "platform/engine/run_static.h"
#include "screens/resources/effect_type.h"

namespace GamePlay {

// The gameplay resource loader: the general gameplay atlas, the current
// hotel's atlas and upgrade atlas, its floor template and the character
// templates, read straight from their archives by fixed paths (downloaded
// copy when installed, else built in) and closed at once; the floating
// effects from the built-in resources. Loaded atlases are also registered
// with engine::SpriteAtlases under their names, for templates.
class ResourceManager : public SingletonPersistent<ResourceManager> {
 public:
  using Archive = std::shared_ptr<engine::AssetArchive>;
  using AtlasPtr = std::shared_ptr<const engine::SpriteAtlas>;
  using TemplateAction = std::function<void(std::shared_ptr<const engine::TemplateAsset>)>;

  AtlasPtr commonAtlas;      // "general", loaded once when the component starts
  AtlasPtr atlasGamePlay;    // "atlas" + hotel id
  AtlasPtr upgradeGamePlay;  // "upgrade" + hotel id
  std::string fileBundleGeneral = "general";
  std::string fileAtlasGamePlay = "atlas";
  std::string fileUpgradeGamePlay = "upgrade";
  static constexpr const char* mainCharName = "mainchar";
  static constexpr const char* receptionName = "receptionist";
  static constexpr const char* fileHotel = "hotel";
  // The current hotel's atlas / upgrade atlas is loaded.
  static inline engine::RunStatic<bool> doneLoadAtlas{[] { return false; }};
  static inline engine::RunStatic<bool> doneLoadUpgrade{[] { return false; }};

  void LoadGeneralBundle();
  // The current hotel's atlas, then its upgrade atlas. Flags are not
  // cleared first (a change of hotel calls ClearCache before).
  void LoadHotelResource();
  void LoadAtlasGameplay();
  void LoadUpgradeGameplay();
  static bool IsLoadGameplayComplete() { return doneLoadAtlas.get() && doneLoadUpgrade.get(); }

  // Nothing when that atlas is not loaded or lacks the name.
  std::shared_ptr<const engine::Sprite> GetSpriteCommon(const std::string& sprName) const;
  std::shared_ptr<const engine::Sprite> GetSpriteGameplay(const std::string& sprName) const;
  std::shared_ptr<const engine::Sprite> GetSpriteUpgrade(const std::string& sprName) const;
  AtlasPtr GetCurrentUpgradeAtlas() const { return upgradeGamePlay; }

  // The current hotel's floor template "hotel" + id, read on every call.
  void LoadFileGameplay(TemplateAction onFinish);
  // A character template, read on every call; onRelease runs once the
  // archive is closed, also when it lacked the template. A name that is not
  // plain letters, digits, "_" and "-" is refused (logged) before it becomes
  // a path, like an archive that does not open.
  void LoadPlayer(const std::string& playerName, TemplateAction onFinish, std::function<void()> onRelease = {});
  // The built-in template "GamePlayData/General/Effect/" + the type's name.
  std::shared_ptr<const engine::TemplateAsset> LoadEffectItem(EffectType fxType);

  // Forgets the hotel atlas and upgrade atlas and clears both flags.
  void ClearCache();
  // Closes an archive at once, keeping what was taken.
  void ReleaseBundle(const Archive& bundle);

 protected:
  void Start() override;

 private:
  // Reads one gameplay archive and hands it to `use`, which takes its object;
  // the archive is closed right after.
  void ReadArchive(const std::string& relative, bool downloaded, const std::function<void(const Archive&)>& use);
  void SetAtlas(AtlasPtr& slot, AtlasPtr atlas, const std::string& name);

  std::string registeredAtlas_;  // the names the hotel's atlases are registered under
  std::string registeredUpgrade_;
};

}  // namespace GamePlay
