#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/resources/text_asset.h"
#include "platform/templates/templates.h"

typedef struct zip zip_t;

namespace engine {

// The kinds of object an asset archive holds. Data only: nothing taken out
// of an archive is ever run.
enum class ArchiveObjectType { Template, SpriteAtlas, AudioClip, Text };

// What a take from an archive came to.
enum class ArchiveLoadStatus {
  Loaded,
  Missing,    // no object of that name
  OtherType,  // an object of that name exists, of another type
  Damaged,    // the object is there but its data does not read (logged)
  Closed,     // the archive was unloaded
};

// Bounds on what one archive may hold; larger archives count as malformed.
struct ArchiveLimits {
  int64_t maxEntries = 4096;
  int64_t maxEntryBytes = 64LL << 20;   // uncompressed, one entry
  int64_t maxTotalBytes = 256LL << 20;  // uncompressed, all entries
};

// An asset archive: a ZIP file whose root entry "manifest.json" lists its
// objects,
//   {"objects": [{"name": "common_atlas", "type": "atlas", "path": "common_atlas.json"},
//                {"name": "UIShop", "type": "template", "path": "UIShop.json"},
//                {"name": "Bg_Map", "type": "audio", "path": "Bg_Map.wav"},
//                {"name": "Quiet", "type": "audio", "length": 1.5},
//                {"name": "notes", "type": "text", "path": "notes.txt"}]}
// Types: "template" (a template, see Templates), "atlas" (SpriteAtlasFile,
// its texture another entry), "audio" (a WAVE file, or only a length in
// seconds), "text". A name is unique within its type.
//
// Built-in and downloaded copies share the format. Locations are either a
// file path or the package-internal form Paths::PackageAssetsUrl() + a
// relative path, which names that path inside the packaged-assets folder.
// Every entry name and manifest path must be a safe relative path; the
// entry count and sizes are bounded (ArchiveLimits); anything malformed
// makes the archive one that cannot be opened. Nothing is extracted: objects
// are read from the file into memory when taken.
class AssetArchive {
 public:
  // Opens the archive at `location`; nothing when it cannot be opened, with
  // the reason in `error`. A file that exists but is malformed also logs one
  // line; a missing file logs nothing.
  static std::shared_ptr<AssetArchive> LoadFromFile(std::string_view location, std::string* error = nullptr);
  static std::shared_ptr<AssetArchive> LoadFromFile(std::string_view location, const ArchiveLimits& limits,
                                                    std::string* error = nullptr);
  ~AssetArchive();
  AssetArchive(const AssetArchive&) = delete;
  AssetArchive& operator=(const AssetArchive&) = delete;

  const std::string& location() const { return location_; }
  bool isOpen() const { return zip_ != nullptr; }
  // The listed objects, in manifest order.
  std::vector<std::pair<std::string, ArchiveObjectType>> Objects() const;

  // One object by name and type; the same object on every take. Status in
  // `status` when given.
  std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view name, ArchiveLoadStatus* status = nullptr);
  std::shared_ptr<const SpriteAtlas> LoadSpriteAtlas(std::string_view name, ArchiveLoadStatus* status = nullptr);
  std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view name, ArchiveLoadStatus* status = nullptr);
  std::shared_ptr<const TextAsset> LoadText(std::string_view name, ArchiveLoadStatus* status = nullptr);
  // Every audio clip that reads, in manifest order.
  std::vector<std::shared_ptr<const AudioClip>> LoadAllAudioClips();

  // Closes the file. Objects already taken stay usable; later takes answer
  // Closed. Unloading again does nothing.
  void Unload();

 private:
  struct Listed {
    std::string name;
    ArchiveObjectType type;
    std::string path;  // empty: an audio clip of only a length
    double length = 0;
    std::shared_ptr<const void> loaded;
  };
  AssetArchive() = default;

  Listed* Find(std::string_view name, ArchiveObjectType type, ArchiveLoadStatus* status);
  bool ReadEntry(const std::string& path, std::vector<uint8_t>& out, std::string* error);
  std::shared_ptr<const void> Decode(const Listed& object, std::string* error);
  template <class T>
  std::shared_ptr<const T> Take(std::string_view name, ArchiveObjectType type, ArchiveLoadStatus* status);

  std::string location_;
  zip_t* zip_ = nullptr;
  std::map<std::string, int64_t, std::less<>> entries_;  // file entry name -> index
  std::vector<Listed> objects_;
};

}  // namespace engine
