#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_persistent.h"
#include "foundation/tables/content_bundle_config.h"
#include "platform/archives/asset_archive.h"

// Reads the archives of the archive table: interface templates, sprite
// atlases, audio clips and map backgrounds. Every request is answered inside
// the call (completion included); what it takes out is cached for the run
// (ContentBundleSupport) and the archive closes at the end of the frame.
// A read that fails clears its in-flight mark and answers with nothing: the
// error action runs (a map background answers onLoaded with nothing), so no
// caller waits and the next request reads again.
class ContentBundleLoader : public SingletonPersistent<ContentBundleLoader> {
 public:
  using Archive = std::shared_ptr<engine::AssetArchive>;
  using ArchiveAction = std::function<void(Archive)>;
  using TemplateAction = std::function<void(std::shared_ptr<const engine::TemplateAsset>)>;
  using AtlasAction = std::function<void(std::shared_ptr<const engine::SpriteAtlas>)>;
  using Callback = std::function<void()>;
  using Config = std::optional<ContentBundleConfig>;

  // Opens the archive at `path`: onLoaded with it, else onError.
  void GetBundleFromPath(const std::string& path, ArchiveAction onLoaded, Callback onError = {});
  // The same; the gameplay loader takes its objects out and closes it itself.
  void OnLoadAssetBundle(const std::string& pathRead, ArchiveAction reqBundle, Callback onError = {});

  // The interface template of a popup path ("Prefabs/UI/Map/UILevelGoal"
  // asks for the row "UILevelGoal").
  void LoadBundleUI(const std::string& uiName, TemplateAction onFinish, Callback onError = {}, Config config = {});
  void LoadAtlas(const std::string& atlasName, AtlasAction onFinish, Callback onError = {}, Config config = {});
  void LoadBundleAtlas(const std::string& atlasName, AtlasAction onFinish, Callback onError = {});
  void LoadCommonBundle(AtlasAction onLoaded);  // "common_atlas"
  void LoadShopAtlas(AtlasAction onLoaded);     // "shop_atlas"
  // Every clip of the archive into the clip cache; no completion action.
  void LoadAudioCommon(const std::string& bundleName, Callback onError = {}, Config config = {});
  // The map background of a hotel, or nothing. onProgress is not called.
  void LoadMapPrefab(int mapId, TemplateAction onLoaded, std::function<void(float)> onProgress = {});

  // The start-up preload, in this order: the map background of the last
  // hotel that can be played now, then the common atlases, interface
  // templates and audio archives in table order.
  void PreloadAssetBundle();
  void LoadAllMapPrefab();
  void LoadAllCommonAtlas();
  void LoadAllUICommon();
  void LoadAudioCommon();

  // Closes the archive at the end of the frame, keeping what was taken.
  engine::RoutineHandle ReleaseBundle(Archive bundle);

 protected:
  void Awake() override;

 private:
  engine::Routine ReleaseAtEndOfFrame(Archive bundle);
};
