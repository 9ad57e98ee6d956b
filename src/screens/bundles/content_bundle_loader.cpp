/*
 * Turns archive names into templates, atlases, clips and map backgrounds. Each kind of request
 * takes much the same path: find the table row, answer from the cache if possible, choose the
 * file, mark the name as in flight, open the archive, take the asset out, clear the mark and
 * schedule the close. Since reads finish inside the call, the mark chiefly stops a completion that
 * asks for its own archive again. The marks form one list for all kinds, keyed by archive name
 * alone.
 */
#include "screens/bundles/content_bundle_loader.h"

#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/log_manager.h"
#include "screens/bundles/content_bundle_define.h"
#include "screens/bundles/content_bundle_support.h"

namespace {

using Rows = std::vector<ContentBundleConfig>;
using Support = ContentBundleSupport;

// A copy of one list of the archive table; nothing before the tables load.
std::optional<Rows> TableRows(Rows TableBundleUI::*list) {
  const TableManager* tables = TableManager::Current();
  if (!tables || !tables->tableBundleUi) return std::nullopt;
  // The rows are returned by value, so a loop that runs loads and completions while walking them
  // does not depend on the table staying in place.
  return (*tables->tableBundleUi).*list;
}

// A row without a name never matches, and of two rows with the same name the first wins.
std::optional<ContentBundleConfig> FindRow(const Rows& rows, const std::string& name) {
  for (const ContentBundleConfig& row : rows)
    if (row.bundleName && *row.bundleName == name) return row;
  return std::nullopt;
}

void LogNotInTable(const std::string& name) {
  LogManager::LogError("k ton tai bundle " + name + " trong table_bundle_ui");
}

void LogLoading(const std::string& name) { LogManager::LogError(name + " is loading, please wait"); }

template <class F, class... A>
void Call(const F& f, A&&... args) {
  // Calling an empty std::function throws, so this test is what lets callers leave out their
  // actions, as the preload does.
  if (f) f(std::forward<A>(args)...);
}

// The row of `list` named `name`. A name the list lacks runs `onError` and is
// logged; with `quietWhenEmpty`, a list that is absent or empty answers
// nothing and runs nothing.
std::optional<ContentBundleConfig> RowNamed(Rows TableBundleUI::*list, const std::string& name, bool quietWhenEmpty,
                                            const ContentBundleLoader::Callback& onError) {
  auto rows = TableRows(list);
  if (quietWhenEmpty && (!rows || rows->empty())) return std::nullopt;
  // When the quiet case does not apply, tables that are not loaded end up like an unknown name:
  // the row stays empty, onError runs and the name is logged.
  std::optional<ContentBundleConfig> row = rows ? FindRow(*rows, name) : std::nullopt;
  if (!row) {
    Call(onError);
    LogNotInTable(name);
  }
  return row;
}

// A failed read clears the in-flight mark, so a later request may try again.
ContentBundleLoader::Callback ClearMarkThen(std::string name, ContentBundleLoader::Callback onError) {
  return [name = std::move(name), onError = std::move(onError)] {
    // The mark goes before the error action runs, so that action may itself ask for the same name
    // again.
    Support::RemoveBundleLoading(name);
    Call(onError);
  };
}

}  // namespace

void ContentBundleLoader::Awake() {
  SingletonPersistent<ContentBundleLoader>::Awake();
  // Templates name atlases of the archive table: an atlas not yet cached is
  // read on its first use.
  engine::SpriteAtlases::SetResolver([](std::string_view name) -> std::shared_ptr<const engine::SpriteAtlas> {
    if (auto it = Support::cacheAtlas->find(name); it != Support::cacheAtlas->end()) return it->second;
    auto rows = TableRows(&TableBundleUI::atlas);
    // Checked here first so that an unknown name returns nothing without a log line; LoadAtlas
    // would report it as an error.
    if (!rows || !FindRow(*rows, std::string(name))) return nullptr;
    std::shared_ptr<const engine::SpriteAtlas> atlas;
    // The completion runs before LoadAtlas returns, so it may capture the local by reference. If
    // the read fails, or this atlas is already being read, the completion does not run and the
    // resolver returns null.
    Instance()->LoadAtlas(std::string(name), [&atlas](std::shared_ptr<const engine::SpriteAtlas> a) { atlas = a; });
    return atlas;
  });
}

void ContentBundleLoader::GetBundleFromPath(const std::string& path, ArchiveAction onLoaded, Callback onError) {
  if (Archive archive = engine::AssetArchive::LoadFromFile(path)) {
    Call(onLoaded, std::move(archive));
    return;
  }
  Call(onError);
}

void ContentBundleLoader::OnLoadAssetBundle(const std::string& pathRead, ArchiveAction reqBundle, Callback onError) {
  GetBundleFromPath(pathRead, std::move(reqBundle), std::move(onError));
}

void ContentBundleLoader::LoadBundleUI(const std::string& uiName, TemplateAction onFinish, Callback onError,
                                       Config config) {
  const size_t slash = uiName.rfind('/');
  const std::string wanted = slash == std::string::npos ? uiName : uiName.substr(slash + 1);
  // A row passed by the caller skips the lookup, and the name in uiName then plays no part.
  if (!config) config = RowNamed(&TableBundleUI::ui, wanted, false, onError);
  if (!config) return;
  // The row's own name serves as cache key, in-flight mark and asset name inside the archive, so
  // all three must agree. A row without a name gives an empty string.
  const std::string name = config->bundleName.value_or("");
  if (auto it = Support::cacheUI->find(name); it != Support::cacheUI->end()) {
    Call(onFinish, it->second);
    Support::RemoveBundleLoading(name);
    return;
  }
  const std::string path = Support::GetPathFileRequireVersion(*config, ContentBundleDefine::KeyBundleUI);
  // Tested after the cache, so only an unfinished read gets here. Such a request ends with the log
  // line: neither onFinish nor onError runs, and nothing is queued for later.
  if (Support::BundleIsLoading(name)) {
    LogLoading(name);
    return;
  }
  Support::AddBundleLoading(name);
  GetBundleFromPath(
      path,
      [this, name, onFinish, onError](Archive archive) {
        auto ui = archive->LoadTemplate(name);
        if (ui) {
          // The completion runs before the template is cached: asking for it
          // again from inside the completion meets the in-flight mark.
          Call(onFinish, ui);
          Support::cacheUI.get()[name] = ui;
        }
        Support::RemoveBundleLoading(name);
        ReleaseBundle(archive);
        // An archive that opens but lacks the template counts as a failure. Nothing was cached,
        // and the mark is already gone, so onError may start a new request.
        if (!ui) Call(onError);
      },
      ClearMarkThen(name, onError));
}

void ContentBundleLoader::LoadAtlas(const std::string& atlasName, AtlasAction onFinish, Callback onError,
                                    Config config) {
  // Unlike the interface templates, atlases use the quiet lookup: with an absent or empty list,
  // neither action runs and nothing is logged.
  if (!config) config = RowNamed(&TableBundleUI::atlas, atlasName, true, onError);
  if (!config) return;
  const std::string name = config->bundleName.value_or("");
  if (auto it = Support::cacheAtlas->find(name); it != Support::cacheAtlas->end()) {
    Call(onFinish, it->second);
    Support::RemoveBundleLoading(name);
    return;
  }
  const std::string path = Support::GetPathFileRequireVersion(*config, ContentBundleDefine::KeyBundleUI);
  DebugUtils::LogError("pathread : " + path);
  if (Support::BundleIsLoading(name)) {
    LogLoading(name);
    return;
  }
  Support::AddBundleLoading(name);
  GetBundleFromPath(
      path,
      [this, name, onFinish, onError](Archive archive) {
        auto atlas = archive->LoadSpriteAtlas(name);
        if (atlas) {
          // Cached before the completion runs, the reverse of the interface templates: asking for
          // the same atlas from inside the completion is answered from the cache instead of
          // stopping at the mark.
          Support::cacheAtlas.get()[name] = atlas;
          Call(onFinish, atlas);
        }
        Support::RemoveBundleLoading(name);
        ReleaseBundle(archive);
        if (!atlas) Call(onError);
      },
      ClearMarkThen(name, onError));
}

void ContentBundleLoader::LoadBundleAtlas(const std::string& atlasName, AtlasAction onFinish, Callback onError) {
  LoadAtlas(atlasName, std::move(onFinish), std::move(onError));
}

void ContentBundleLoader::LoadCommonBundle(AtlasAction onLoaded) { LoadAtlas("common_atlas", std::move(onLoaded)); }

void ContentBundleLoader::LoadShopAtlas(AtlasAction onLoaded) { LoadAtlas("shop_atlas", std::move(onLoaded)); }

void ContentBundleLoader::LoadAudioCommon(const std::string& bundleName, Callback onError, Config config) {
  if (!config) config = RowNamed(&TableBundleUI::audio, bundleName, true, onError);
  if (!config) return;
  const std::string name = config->bundleName.value_or("");
  // The clips are cached by their own names: an archive read before is
  // recognised by its own name.
  if (Support::audioBundlesRead->count(name)) {
    Support::RemoveBundleLoading(name);
    return;
  }
  const std::string path = Support::GetPathFileRequireVersion(*config, ContentBundleDefine::KeyBundleUI);
  if (Support::BundleIsLoading(name)) {
    LogLoading(name);
    return;
  }
  Support::AddBundleLoading(name);
  GetBundleFromPath(
      path,
      [this, name](Archive archive) {
        auto& cache = Support::cacheAudio.get();
        for (const auto& clip : archive->LoadAllAudioClips()) {
          if (!cache.emplace(clip->name, clip).second)
            LogManager::LogError("sound " + clip->name + " of bundle " + name + " is already loaded, kept the first");
        }
        // Recorded even when the archive held no clips, so it is not opened again. A failed open
        // records nothing and can be repeated.
        Support::audioBundlesRead->insert(name);
        Support::RemoveBundleLoading(name);
        ReleaseBundle(archive);
      },
      ClearMarkThen(name, onError));
}

void ContentBundleLoader::LoadMapPrefab(int mapId, TemplateAction onLoaded, std::function<void(float)> onProgress) {
  auto rows = TableRows(&TableBundleUI::mapBg);
  if (!rows || rows->empty()) {
    // There is no error action for maps, so each failure answers onLoaded with null and the caller
    // has to test for it.
    Call(onLoaded, nullptr);
    LogManager::LogError("mapBgConfigs NULL");
    return;
  }
  std::optional<ContentBundleConfig> config;
  for (const ContentBundleConfig& row : *rows) {
    if (row.hotelId == mapId) {
      config = row;
      break;
    }
  }
  if (!config) {
    Call(onLoaded, nullptr);
    LogManager::LogError("config NULL");
    return;
  }
  const std::string name = config->bundleName.value_or("");
  // This tests whether an entry exists, not whether it holds a template. A hotel whose archive had
  // no template is answered with null from here on, without another read.
  if (auto it = Support::bundleMaps->find(mapId); it != Support::bundleMaps->end()) {
    Call(onLoaded, it->second);
    Support::RemoveBundleLoading(name);
    return;
  }
  if (Support::BundleIsLoading(name)) {
    LogLoading(name);
    // Here, unlike the other loads, a request that meets the mark still gets an answer, namely
    // null.
    Call(onLoaded, nullptr);
    return;
  }
  Support::AddBundleLoading(name);
  const int hotelId = config->hotelId;
  const std::string key = ContentBundleDefine::KeyBundleHotel + std::to_string(hotelId);
  // Hotel 1 is built in at the built-in content version; any other hotel
  // counts as installed from its first download.
  const std::string path =
      hotelId == 1 ? Support::GetPathFileRequireVersion(*config, key) : Support::GetPathFile(*config, key);
  GetBundleFromPath(
      path,
      [this, name, hotelId, onLoaded](Archive archive) {
        // Only a template counts; anything else is cached as nothing.
        auto background = archive->LoadTemplate(name);
        // The completion runs before the background is cached and while the mark is set, so asking
        // for the same hotel from inside it yields null.
        Call(onLoaded, background);
        Support::bundleMaps.get()[hotelId] = background;
        Support::RemoveBundleLoading(name);
        ReleaseBundle(archive);
      },
      [name, onLoaded] {
        Support::RemoveBundleLoading(name);
        Call(onLoaded, nullptr);
      });
}

void ContentBundleLoader::PreloadAssetBundle() {
  LoadAllMapPrefab();
  LoadAllCommonAtlas();
  LoadAllUICommon();
  LoadAudioCommon();
}

void ContentBundleLoader::LoadAllMapPrefab() {
  auto rows = TableRows(&TableBundleUI::mapBg);
  if (!rows) return;
  // Walks the table backwards and stops at the first playable hotel, so at most one background is
  // loaded. With rows for hotels 1, 2 and 3, of which 1 and 2 are playable, only hotel 2 is read.
  for (auto it = rows->rbegin(); it != rows->rend(); ++it) {
    if (HotelDataManager::CanPlayNow(it->hotelId)) {
      LoadMapPrefab(it->hotelId, {});
      return;
    }
  }
}

void ContentBundleLoader::LoadAllCommonAtlas() {
  auto rows = TableRows(&TableBundleUI::atlas);
  if (!rows) return;
  // Passing the row along spares a second search by name. With no actions given, the only lasting
  // result is the cache entry that later requests find.
  for (const ContentBundleConfig& row : *rows)
    if (row.isCommon == 1) LoadAtlas(row.bundleName.value_or(""), {}, {}, row);
}

void ContentBundleLoader::LoadAllUICommon() {
  auto rows = TableRows(&TableBundleUI::ui);
  if (!rows) return;
  for (const ContentBundleConfig& row : *rows)
    if (row.isCommon == 1) LoadBundleUI(row.bundleName.value_or(""), {}, {}, row);
}

void ContentBundleLoader::LoadAudioCommon() {
  auto rows = TableRows(&TableBundleUI::audio);
  if (!rows) return;
  for (const ContentBundleConfig& row : *rows)
    if (row.isCommon == 1) LoadAudioCommon(row.bundleName.value_or(""), {}, row);
}

engine::RoutineHandle ContentBundleLoader::ReleaseBundle(Archive bundle) {
  // The routine owns a share of the archive, which keeps the object alive after the load callback
  // has returned.
  return StartCoroutine(ReleaseAtEndOfFrame(std::move(bundle)));
}

engine::Routine ContentBundleLoader::ReleaseAtEndOfFrame(Archive bundle) {
  // Closing waits for the end of the frame, so whatever still runs in this frame finds the archive
  // open.
  co_await engine::EndOfFrame{};
  if (bundle) bundle->Unload();
}
