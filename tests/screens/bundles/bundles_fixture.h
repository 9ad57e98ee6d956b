/*
 * Gives each test its own pair of folders under one temporary directory, plus helpers that fill
 * them with archives and table rows. A test describes an archive with a row, writes the archive to
 * a path that row names, and sets a version key to steer which copy is chosen.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "platform/resources/paths.h"
#include "support/archive_builder.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace testing_support {

// An engine test with its own persistent data and packaged-assets folders
// and an archive table of its own making.
class BundlesTest : public EngineTest {
 protected:
  // The engine paths are set before a test body runs, so path lookups made there resolve inside
  // the temporary directory.
  BundlesTest() {
    engine::Paths::SetPersistentDataPath(dir_.path() / "persistent");
    engine::Paths::SetPackagedAssetsPath(dir_.path() / "packaged");
    std::filesystem::create_directories(dir_.path() / "persistent");
    std::filesystem::create_directories(dir_.path() / "packaged");
  }

  // A row whose copies live at "Bundles/<name>.bundle" in both folders.
  static ContentBundleConfig Row(const std::string& name, int isCommon = 1, int hotelId = 0) {
    // Row("x") names Bundles/x.bundle and Download/x.bundle. BuiltIn and Downloaded write to the
    // same relative places, so the three have to change together.
    ContentBundleConfig row;
    row.bundleName = name;
    row.fileName = name + ".bundle";
    row.localPath = "Bundles/" + name + ".bundle";
    row.downloadPath = "Download/" + name + ".bundle";
    row.isCommon = isCommon;
    row.hotelId = hotelId;
    return row;
  }
  TableBundleUI& Table() {
    auto* tables = TableManager::Instance();
    // Created on first use; later calls return the same table, so rows set earlier in a test stay.
    if (!tables->tableBundleUi) tables->tableBundleUi = std::make_shared<TableBundleUI>();
    return *tables->tableBundleUi;
  }
  std::filesystem::path BuiltIn(const std::string& name, const ArchiveBuilder& b) {
    return b.Write(packaged() / "Bundles" / (name + ".bundle"));
  }
  std::filesystem::path Downloaded(const std::string& name, const ArchiveBuilder& b) {
    return b.Write(persistent() / "Download" / (name + ".bundle"));
  }
  void SetVersion(const std::string& key, int version) { DataManager::Get()->download.SetInt(key, version); }

  std::filesystem::path persistent() const { return dir_.path() / "persistent"; }
  std::filesystem::path packaged() const { return dir_.path() / "packaged"; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
};

}  // namespace testing_support
