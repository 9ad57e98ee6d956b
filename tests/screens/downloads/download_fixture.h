/*
 * Gives the download tests a private data folder and a local server, plus helpers to build rows,
 * to read and write files and versions, and to run frames. A test sets a route, builds a row for
 * it, starts a download and pumps until a callback has run. Versions go through DataManager, files
 * through the temporary folder.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/data/data_manager.h"
#include "foundation/tables/model_download.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace download_test {

namespace fs = std::filesystem;

// An engine test with its own persistent data folder and a loopback content
// server.
class DownloadTest : public testing_support::EngineTest {
 protected:
  // Redirects the data path before a test body runs, so no download can land in a real one.
  DownloadTest() { engine::Paths::SetPersistentDataPath(data_.path()); }

  testing_support::LoopbackServer server;

  const fs::path& dataDir() const { return data_.path(); }
  static int Stored(const std::string& key) { return DataManager::Get()->download.GetInt(key); }
  static void Store(const std::string& key, int version) { DataManager::Get()->download.SetInt(key, version); }

  // A row served by the loopback server at "/" + name.
  ModelDownload Row(const std::string& key, const std::string& name, int version, int isZip = 0,
                    const std::string& pathSave = "content") const {
    ModelDownload row;
    row.file_key = key;
    row.file_name = name;
    row.path_download = server.Url("/" + name);
    row.path_save = pathSave;
    row.version = version;
    row.is_zip = isZip;
    return row;
  }

  std::string Read(const std::string& relative) const {
    std::ifstream in(dataDir() / relative, std::ios::binary);
    // A marker instead of an empty string, so a missing file cannot pass for an empty one.
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& relative, const std::string& content) const { data_.Write(relative, content); }
  bool Exists(const std::string& relative) const { return fs::exists(dataDir() / relative); }

  bool Pump(const std::function<bool()>& done) { return testing_support::PumpUntil(driver(), done); }
  // A few more frames, for callbacks that must not come.
  void Settle() {
    // The short sleeps add up to at least 40 ms, which gives worker and server threads time to
    // deliver something late.
    for (int i = 0; i < 20; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  testing_support::TempDir data_;
};

}  // namespace download_test
