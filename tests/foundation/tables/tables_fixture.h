#pragma once

#include <filesystem>
#include <string>

#include "foundation/crypto/encrypt_utils.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace testing_support {

// An engine test whose persistent data folder is a fresh temporary folder,
// with a helper to place downloaded table copies there.
class TablesTest : public EngineTest {
 protected:
  TablesTest() { engine::Paths::SetPersistentDataPath(dir_.path()); }

 public:
  // Writes the downloaded copy of a table, enciphered as the downloader leaves it.
  void WriteDownloaded(const std::string& fileName, const std::string& json) {
    WriteDownloadedRaw(fileName, EncryptUtils::EncryptStringDefault(json));
  }
  void WriteDownloadedRaw(const std::string& fileName, const std::string& content) {
    dir_.Write("game_config/" + fileName, content);
  }
  void RemoveDownloaded(const std::string& fileName) {
    std::filesystem::remove(dir_.path() / "game_config" / fileName);
  }

 private:
  TempDir dir_;
};

}  // namespace testing_support
