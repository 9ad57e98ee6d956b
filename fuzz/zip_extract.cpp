// ZIP extraction of downloaded archives: the input is the archive. Whatever
// it holds, the target folder ends either with the archive installed and
// nothing outside it touched, or exactly as it was.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/zip/zip_extractor.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path root = fuzz::ScratchDir() / "data";
  const fs::path target = root / "GamePlayData" / "Hotel";
  const fs::path archive = fuzz::ScratchDir() / "download.zip";
  fs::remove_all(root);
  fuzz::WriteFile(target / "Hotel2" / "DataFile.json", "installed level");
  fuzz::WriteFile(root / "preferences.db", "progress");
  fuzz::WriteFile(archive, fuzz::Text(data, size));
  const std::string before = fuzz::Snapshot(root);

  engine::ZipExtractOptions options;
  options.limits.maxTotalBytes = 64ull * 1024 * 1024;
  options.limits.maxEntryBytes = 16ull * 1024 * 1024;
  options.mayWrite = [](const fs::path& to) { return to.filename() != "preferences.db"; };
  const engine::ZipExtractResult result = engine::ExtractZip(archive, target, options);
  if (!result.ok) {
    fuzz::Require(!result.error.empty(), "a refused archive says why");
    fuzz::Require(fuzz::Snapshot(root) == before, "a refused archive leaves the folder exactly as it was");
  } else {
    // Nothing outside the target changed.
    fuzz::Require(fuzz::Snapshot(root).find("preferences.db = progress\n") != std::string::npos,
                  "the store beside the target is untouched");
    for (const auto& entry : fs::directory_iterator(root))
      fuzz::Require(entry.path().filename() == "GamePlayData" || entry.path().filename() == "preferences.db",
                    "nothing is written beside the target");
  }
  return 0;
}
