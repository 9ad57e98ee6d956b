// Asset archives with their manifest (built-in or downloaded copies): the
// input is the archive file; every object it lists is taken by its type.

#include "platform/archives/asset_archive.h"

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::ScratchDir() / "archive.zip";
  fuzz::WriteFile(file, fuzz::Text(data, size));
  std::string error;
  auto archive = engine::AssetArchive::LoadFromFile(file.string(), &error);
  fuzz::Require(archive || !error.empty(), "an archive that does not open says why");
  if (!archive) return 0;
  for (const auto& [name, type] : archive->Objects()) {
    switch (type) {
      case engine::ArchiveObjectType::Template:
        archive->LoadTemplate(name);
        break;
      case engine::ArchiveObjectType::SpriteAtlas:
        archive->LoadSpriteAtlas(name);
        break;
      case engine::ArchiveObjectType::AudioClip:
        archive->LoadAudioClip(name);
        break;
      case engine::ArchiveObjectType::Text:
        archive->LoadText(name);
        break;
    }
  }
  archive->LoadAllAudioClips();
  archive->Unload();
  return 0;
}
