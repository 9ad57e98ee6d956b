#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/content_bundle_config.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/run_static.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/templates/templates.h"

// Where the archives of the archive table are read from, what was taken out
// of them (kept for the run, never emptied) and which reads are under way.
class ContentBundleSupport {
 public:
  // The build code the support mails show.
  static constexpr int Build_Version = 100040;

  // Interface templates and atlases by archive name.
  static inline engine::RunStatic<std::map<std::string, std::shared_ptr<const engine::TemplateAsset>, std::less<>>>
      cacheUI;
  static inline engine::RunStatic<std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>, std::less<>>>
      cacheAtlas;
  // Clips by clip name, from every audio archive read; the first clip of a
  // name is kept.
  static inline engine::RunStatic<std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>>>
      cacheAudio;
  // Map backgrounds by hotel id; an entry may hold nothing.
  static inline engine::RunStatic<std::map<int, std::shared_ptr<const engine::TemplateAsset>>> bundleMaps;
  // Audio archives read so far, so that asking again reads nothing.
  static inline engine::RunStatic<std::set<std::string, std::less<>>> audioBundlesRead;
  // Archives whose read has begun and not ended, each name once.
  static inline engine::RunStatic<std::vector<std::string>> listBundleLoading;

  // The package-internal location of a built-in copy: "jar:file://" + the
  // package path + "!/assets/Android/" + currentPath.
  static std::string GetLocalPath(std::string_view currentPath);
  // The downloaded copy when the version under `keyBundle` is at least the
  // built-in content version and the file exists, else the built-in copy.
  static std::string GetPathFileRequireVersion(const ContentBundleConfig& bundleItem, std::string_view keyBundle);
  // The downloaded copy when the version under `keyBundle` is not 0 and the
  // file exists, else the built-in copy.
  static std::string GetPathFile(const ContentBundleConfig& bundleItem, std::string_view keyBundle);

  static void AddBundleLoading(std::string_view bundleName);
  static bool BundleIsLoading(std::string_view bundleName);
  static void RemoveBundleLoading(std::string_view bundleName);

 private:
  // The downloaded file of a row when it exists; a path that is not a safe
  // relative path inside the persistent data folder names none (logged).
  static std::string ExistingDownload(const ContentBundleConfig& bundleItem);
};
