/*
 * Opens a ZIP archive and hands out the objects its manifest lists. LoadFromFile finds the file,
 * holds every entry against the limits, then reads the manifest into `objects_`; the first broken
 * rule is thrown as Refusal and no archive comes back. The typed Load methods share Take, which
 * finds the object, lets Decode read it on first use and keeps the result for later calls. Unload
 * ends this: afterwards Take answers Closed, even for objects it had decoded.
 */
#include "platform/archives/asset_archive.h"

#include <zip.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/audio/wav.h"
#include "platform/core/log.h"
#include "platform/graphics/image_decoder.h"
#include "platform/graphics/sprite_atlas_file.h"
#include "platform/resources/paths.h"
#include "platform/resources/resource_provider.h"
#include "platform/resources/safe_path.h"

namespace engine {

namespace {

constexpr const char* kManifest = "manifest.json";

// Carries the first broken rule out of the nested checks in LoadFromFile, where it is caught and
// becomes both the log line and the caller's error.
struct Refusal {
  std::string why;
};

// These words serve the log and are also what the manifest's "type" is compared with, so changing
// one changes which manifests can be read.
const char* TypeName(ArchiveObjectType type) {
  switch (type) {
    case ArchiveObjectType::Template:
      return "template";
    case ArchiveObjectType::SpriteAtlas:
      return "atlas";
    case ArchiveObjectType::AudioClip:
      return "audio";
    case ArchiveObjectType::Text:
      return "text";
  }
  return "?";
}

bool TypeFromName(const std::string& text, ArchiveObjectType& out) {
  // A new type has to be added to this list as well as to TypeName, or manifests naming it are
  // refused.
  for (auto t : {ArchiveObjectType::Template, ArchiveObjectType::SpriteAtlas, ArchiveObjectType::AudioClip,
                 ArchiveObjectType::Text}) {
    if (text == TypeName(t)) {
      out = t;
      return true;
    }
  }
  return false;
}

// The file a location names: the packaged-assets folder for the
// package-internal form (its relative part checked), else the path itself.
std::optional<std::filesystem::path> FileOf(std::string_view location, std::string* why) {
  const std::string prefix = Paths::PackageAssetsUrl();
  if (location.starts_with("jar:")) {
    // Any other location starting with "jar:" is refused here rather than tried as a plain file
    // path.
    if (!location.starts_with(prefix)) {
      *why = "a package location of another package";
      return std::nullopt;
    }
    auto file = ResolveInside(Paths::PackagedAssetsPath(), location.substr(prefix.size()));
    if (!file) *why = "a package location outside the packaged assets";
    return file;
  }
  // A zero byte would end the name early once it is passed on as a C string, so a different file
  // could be opened.
  if (location.empty() || location.find('\0') != std::string_view::npos) {
    *why = "no file named";
    return std::nullopt;
  }
  return std::filesystem::path(std::string(location));
}

}  // namespace

std::shared_ptr<AssetArchive> AssetArchive::LoadFromFile(std::string_view location, std::string* error) {
  return LoadFromFile(location, ArchiveLimits{}, error);
}

std::shared_ptr<AssetArchive> AssetArchive::LoadFromFile(std::string_view location, const ArchiveLimits& limits,
                                                         std::string* error) {
  std::string why;
  // Reads `why` as it stands at the call, so the reason must be set first.
  auto fail = [&](bool log) -> std::shared_ptr<AssetArchive> {
    if (log) Log::Error("Asset archive " + std::string(location) + " cannot be opened: " + why);
    if (error) *error = why;
    return nullptr;
  };
  auto file = FileOf(location, &why);
  if (!file) return fail(true);
  std::error_code ec;
  // The error code overload reports trouble as false instead of throwing. A folder counts as no
  // file too. This case isn't logged; the caller learns of it through `error`.
  if (!std::filesystem::is_regular_file(*file, ec)) {
    why = "no such file";
    return fail(false);
  }

  // Created before the ZIP is opened, so that on any later refusal the destructor closes the
  // handle.
  std::shared_ptr<AssetArchive> archive(new AssetArchive());
  archive->location_ = std::string(location);
  int code = 0;
  // ZIP_CHECKCONS has libzip compare the archive's headers with its directory and fail the open
  // when they disagree.
  archive->zip_ = zip_open(file->c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive->zip_) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    why = std::string("not a readable ZIP file (") + zip_error_strerror(&e) + ")";
    zip_error_fini(&e);
    return fail(true);
  }

  try {
    zip_t* z = archive->zip_;
    const zip_int64_t count = zip_get_num_entries(z, 0);
    if (count < 0 || count > limits.maxEntries)
      throw Refusal{"more than " + std::to_string(limits.maxEntries) + " entries"};
    int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      // libzip marks in `valid` which fields it filled in; the others must not be read.
      if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
          !(st.valid & ZIP_STAT_SIZE))
        throw Refusal{"an entry without a name or size"};
      std::string name = st.name;
      const bool folder = !name.empty() && name.back() == '/';
      // "images/" is checked as "images". Folders count towards maxEntries but are not stored, so
      // a manifest path can't name one.
      if (folder) name.pop_back();
      if (!IsSafeRelativePath(name)) throw Refusal{"the entry name '" + std::string(st.name) + "' is not a safe path"};
      if (folder) continue;
      if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        throw Refusal{"the entry '" + name + "' is encrypted"};
      if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
        throw Refusal{"the entry '" + name + "' uses an unknown compression"};
      // Compared unsigned, before the cast below, so a huge size can't turn negative and slip
      // under the limit.
      if (st.size > static_cast<zip_uint64_t>(limits.maxEntryBytes))
        throw Refusal{"the entry '" + name + "' is larger than " + std::to_string(limits.maxEntryBytes) + " bytes"};
      total += static_cast<int64_t>(st.size);
      // Tested after each addition, so the sum never goes past maxTotalBytes by more than one
      // entry. These are the sizes the directory states; ReadEntry holds the data to them.
      if (total > limits.maxTotalBytes)
        throw Refusal{"the entries hold more than " + std::to_string(limits.maxTotalBytes) + " bytes"};
      if (!archive->entries_.emplace(name, i).second) throw Refusal{"the entry '" + name + "' is there twice"};
    }

    std::vector<uint8_t> bytes;
    std::string readError;
    if (!archive->entries_.count(kManifest)) throw Refusal{"no manifest.json at its root"};
    if (!archive->ReadEntry(kManifest, bytes, &readError)) throw Refusal{"manifest.json: " + readError};
    json::Value manifest;
    try {
      manifest = json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const json::JsonError& e) {
      throw Refusal{std::string("manifest.json is not JSON: ") + e.what()};
    }
    // The size test refuses any key beside "objects".
    if (!manifest.is_object() || manifest.size() != 1 || !manifest.contains("objects") ||
        !manifest["objects"].is_array())
      throw Refusal{"manifest.json is not {\"objects\": [...]}"};
    // Names are unique per type only: a template and an atlas may both be called "shop", but not
    // two atlases.
    std::set<std::pair<std::string, ArchiveObjectType>> seen;
    for (const json::Value& o : manifest["objects"]) {
      if (!o.is_object()) throw Refusal{"a manifest object is not a JSON object"};
      // An unknown key is an error, so a misspelt "lenght" is reported instead of ignored.
      for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != "name" && it.key() != "type" && it.key() != "path" && it.key() != "length")
          throw Refusal{"unknown manifest key '" + it.key() + "'"};
      Listed listed;
      if (!o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty())
        throw Refusal{"a manifest object without a name"};
      listed.name = o["name"].get<std::string>();
      if (!o.contains("type") || !o["type"].is_string() || !TypeFromName(o["type"].get<std::string>(), listed.type))
        throw Refusal{"the object '" + listed.name + "' has no known type"};
      if (o.contains("path")) {
        if (!o["path"].is_string()) throw Refusal{"the path of '" + listed.name + "' is not a text"};
        listed.path = o["path"].get<std::string>();
        if (!IsSafeRelativePath(listed.path))
          throw Refusal{"the path '" + listed.path + "' of '" + listed.name + "' is not a safe path"};
        if (!archive->entries_.count(listed.path))
          throw Refusal{"the path '" + listed.path + "' of '" + listed.name + "' names no entry"};
      }
      if (o.contains("length")) {
        // A length stands in for sound data: an "audio" object with length 0.4 and no path is
        // accepted, one with both is refused. is_number comes before the conversions, which would
        // throw on a text.
        if (listed.type != ArchiveObjectType::AudioClip || o.contains("path") || !o["length"].is_number() ||
            !std::isfinite(o["length"].get<double>()) || o["length"].get<double>() < 0)
          throw Refusal{"the length of '" + listed.name + "' is not the length of an audio clip without data"};
        listed.length = o["length"].get<double>();
      } else if (listed.path.empty()) {
        // Reached without a length, so the object would have nothing to load.
        throw Refusal{"the object '" + listed.name + "' has no path"};
      }
      if (!seen.emplace(listed.name, listed.type).second)
        throw Refusal{"the " + std::string(TypeName(listed.type)) + " '" + listed.name + "' is listed twice"};
      // Kept in manifest order, which Objects and LoadAllAudioClips follow.
      archive->objects_.push_back(std::move(listed));
    }
  } catch (const Refusal& r) {
    why = r.why;
    return fail(true);
  }
  return archive;
}

AssetArchive::~AssetArchive() { Unload(); }

// Can be called twice, and the destructor calls it again. zip_discard closes without writing.
// `objects_` stays, so the names can still be listed and decoded objects live on.
void AssetArchive::Unload() {
  if (!zip_) return;
  zip_discard(zip_);
  zip_ = nullptr;
}

std::vector<std::pair<std::string, ArchiveObjectType>> AssetArchive::Objects() const {
  std::vector<std::pair<std::string, ArchiveObjectType>> out;
  for (const Listed& o : objects_) out.emplace_back(o.name, o.type);
  return out;
}

// Needs an open ZIP and a non-null `error`. After a failure `out` may hold part of the data and
// must not be used.
bool AssetArchive::ReadEntry(const std::string& path, std::vector<uint8_t>& out, std::string* error) {
  auto it = entries_.find(path);
  if (it == entries_.end()) {
    *error = "no entry '" + path + "'";
    return false;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_, static_cast<zip_uint64_t>(it->second), 0, &st) != 0) {
    *error = zip_strerror(zip_);
    return false;
  }
  zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(it->second), 0);
  if (!f) {
    *error = zip_strerror(zip_);
    return false;
  }
  out.resize(st.size);
  zip_uint64_t done = 0;
  bool ok = true;
  // zip_fread may give less than asked, so it is repeated; 0 or less before the full size means
  // the data is short or broken.
  while (done < st.size) {
    zip_int64_t n = zip_fread(f, out.data() + done, st.size - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<zip_uint64_t>(n);
  }
  // The data must end where the directory says (and pass its checksum).
  uint8_t extra;
  if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
  // The text belongs to the open entry, so it is fetched before zip_fclose.
  if (!ok) *error = "the entry '" + path + "' does not read: " + zip_file_strerror(f);
  zip_fclose(f);
  return ok;
}

AssetArchive::Listed* AssetArchive::Find(std::string_view name, ArchiveObjectType type, ArchiveLoadStatus* status) {
  ArchiveLoadStatus result = ArchiveLoadStatus::Missing;
  Listed* found = nullptr;
  for (Listed& o : objects_) {
    // The search goes on after a name match of another type, as the right one may come later. With
    // an atlas "shop" listed before a text "shop", asking for the text passes through OtherType
    // and ends at Loaded.
    if (o.name != name) continue;
    if (o.type == type) {
      found = &o;
      result = ArchiveLoadStatus::Loaded;
      break;
    }
    result = ArchiveLoadStatus::OtherType;
  }
  if (status) *status = result;
  return found;
}

// The result carries no type, and Take casts it back unchecked. Each case must therefore return
// the very type that the Load method for that ArchiveObjectType names.
std::shared_ptr<const void> AssetArchive::Decode(const Listed& object, std::string* error) {
  // A clip listed by length has no entry to read; it gets only its name and length.
  if (object.type == ArchiveObjectType::AudioClip && object.path.empty()) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = object.name;
    clip->length = object.length;
    return clip;
  }
  std::vector<uint8_t> bytes;
  if (!ReadEntry(object.path, bytes, error)) return nullptr;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (object.type) {
    case ArchiveObjectType::Template: {
      auto asset = Templates::Parse(location_ + ":" + object.name, text, error);
      return asset;
    }
    case ArchiveObjectType::SpriteAtlas: {
      try {
        json::Value description = json::Parse(text);
        std::shared_ptr<const Texture> texture;
        // The texture is optional; without a path the atlas is read with a null texture.
        if (auto texturePath = SpriteAtlasFile::TexturePath(description)) {
          std::vector<uint8_t> image;
          // Opening checked the manifest's paths, but this one stands inside the atlas description
          // and is first seen here.
          if (!IsSafeRelativePath(*texturePath)) {
            *error = "the texture path '" + *texturePath + "' is not a safe path";
            return nullptr;
          }
          if (!ReadEntry(*texturePath, image, error)) return nullptr;
          auto decoded = DecodeImage(image, error);
          if (!decoded) return nullptr;
          decoded->name = object.name;
          texture = std::make_shared<const Texture>(std::move(*decoded));
        }
        std::shared_ptr<const SpriteAtlas> atlas = SpriteAtlasFile::Read(description, texture, error);
        return atlas;
      } catch (const json::JsonError& e) {
        *error = e.what();
        return nullptr;
      }
    }
    case ArchiveObjectType::AudioClip: {
      auto clip = DecodeWav(bytes, object.name, error);
      if (!clip) return nullptr;
      return std::make_shared<const AudioClip>(std::move(*clip));
    }
    case ArchiveObjectType::Text: {
      auto asset = std::make_shared<TextAsset>();
      asset->name = object.name;
      asset->text = std::string(text);
      return asset;
    }
  }
  return nullptr;
}

// Find sets `status` to Missing, OtherType or Loaded; a failed decode then overwrites Loaded with
// Damaged.
template <class T>
std::shared_ptr<const T> AssetArchive::Take(std::string_view name, ArchiveObjectType type, ArchiveLoadStatus* status) {
  if (!zip_) {
    if (status) *status = ArchiveLoadStatus::Closed;
    return nullptr;
  }
  Listed* object = Find(name, type, status);
  if (!object) return nullptr;
  // Only a success is stored, so callers share one decoded object, while a damaged one is read and
  // logged again at each call.
  if (!object->loaded) {
    std::string error;
    object->loaded = Decode(*object, &error);
    if (!object->loaded) {
      Log::Error("The " + std::string(TypeName(type)) + " '" + object->name + "' of " + location_ +
                 " does not read: " + error);
      if (status) *status = ArchiveLoadStatus::Damaged;
      return nullptr;
    }
  }
  return std::static_pointer_cast<const T>(object->loaded);
}

std::shared_ptr<const TemplateAsset> AssetArchive::LoadTemplate(std::string_view name, ArchiveLoadStatus* status) {
  return Take<TemplateAsset>(name, ArchiveObjectType::Template, status);
}
std::shared_ptr<const SpriteAtlas> AssetArchive::LoadSpriteAtlas(std::string_view name, ArchiveLoadStatus* status) {
  return Take<SpriteAtlas>(name, ArchiveObjectType::SpriteAtlas, status);
}
std::shared_ptr<const AudioClip> AssetArchive::LoadAudioClip(std::string_view name, ArchiveLoadStatus* status) {
  return Take<AudioClip>(name, ArchiveObjectType::AudioClip, status);
}
std::shared_ptr<const TextAsset> AssetArchive::LoadText(std::string_view name, ArchiveLoadStatus* status) {
  return Take<TextAsset>(name, ArchiveObjectType::Text, status);
}

std::vector<std::shared_ptr<const AudioClip>> AssetArchive::LoadAllAudioClips() {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const Listed& o : objects_) {
    if (o.type != ArchiveObjectType::AudioClip) continue;
    // Loading fills in `loaded` inside the elements and leaves the list itself alone, so the loop
    // stays valid. Clips that don't read are left out, and a closed archive gives an empty list.
    if (auto clip = LoadAudioClip(o.name)) clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace engine
