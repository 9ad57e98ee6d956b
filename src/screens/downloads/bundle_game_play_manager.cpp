/*
 * Turns rows of the hotel-content table into paths, version checks and installs. An install runs
 * as transfer, archive check, unpacking and then a record of the row's version in the download
 * data; that stored number is what IsDownloaded and the start-up update compare later. Icons
 * bypass the table: files in the icon folder, named by the hash of their address, are the cache,
 * and a map kept for the run holds the callers waiting for each transfer.
 */
#include "screens/downloads/bundle_game_play_manager.h"

#include <map>
#include <system_error>
#include <vector>

#include "foundation/crypto/md5_utils.h"
#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/io_utils.h"
#include "foundation/utils/log_manager.h"
#include "platform/engine/run_static.h"
#include "platform/resources/paths.h"
#include "screens/downloads/download_data.h"
#include "screens/downloads/download_define.h"
#include "screens/downloads/download_manager.h"
#include "screens/downloads/download_paths.h"
#include "screens/downloads/extract_file_utils.h"

namespace fs = std::filesystem;

namespace {

using IconCallback = std::function<void(std::shared_ptr<engine::Sprite> sprite)>;

// The requests of the run waiting for an icon's transfer, by address.
engine::RunStatic<std::map<std::string, std::vector<IconCallback>>> gIconRequests;

// A throw while loading becomes a logged null, so one unreadable file cannot break off the answers
// to several waiting callers.
std::shared_ptr<engine::Sprite> SpriteFromFile(const fs::path& file) {
  try {
    return IOUtils::LoadSpriteFromCache(file);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("LoadHotelIcon : ") + e.what());
    return nullptr;
  }
}

}  // namespace

// Hands out a copy, so a row captured by a running download does not depend on the table.
std::optional<ModelDownload> BundleGamePlayManager::GetModelDownload(int hotelId) {
  TableManager* tables = TableManager::Current();
  if (!tables || !tables->tableBundleGamePlay) return std::nullopt;
  for (const ModelDownload& row : tables->tableBundleGamePlay->configs)
    if (row.hotel_id == hotelId) return row;
  return std::nullopt;
}

std::string BundleGamePlayManager::GetHotelPath(int hotelId) {
  auto row = GetModelDownload(hotelId);
  if (!row) return "";
  auto folder = DownloadPaths::Folder(row->path_save.value_or(""));
  if (!folder) return "";
  return (*folder / ("Hotel" + std::to_string(hotelId))).string();
}

// Says nothing about what is installed: it stays true after the install, so a caller has to
// combine it with IsDownloaded.
bool BundleGamePlayManager::NeedDownload(int hotelId) {
  auto row = GetModelDownload(hotelId);
  return row && row->version != 0;
}

bool BundleGamePlayManager::IsDownloaded(int hotelId) {
  auto row = GetModelDownload(hotelId);
  if (!row || row->version == 0) return false;
  // Compares with 0, not with the row's version: with 2 stored and the row at 5 the hotel still
  // counts as downloaded.
  return DataManager::Get()->download.GetInt(row->file_key.value_or("")) > 0;
}

void BundleGamePlayManager::CheckHasBundleAutoUpdate() {
  TableManager* tables = TableManager::Current();
  if (!tables || !tables->tableBundleGamePlay || tables->tableBundleGamePlay->configs.empty()) return;
  // Shared and filled with copies, because the batch goes on after this call and removes finished
  // rows from the vector; the table itself must keep them.
  auto queue = std::make_shared<std::vector<ModelDownload>>();
  for (const ModelDownload& row : tables->tableBundleGamePlay->configs) {
    const int stored = DataManager::Get()->download.GetInt(row.file_key.value_or(""));
    // Hotel 1 is built in at the default version: its row alone decides.
    const bool hotelOneUpdate = row.hotel_id == 1 && row.version > DownloadDefine::DefaultVersion;
    // For another hotel with its row at 3: stored 2 is queued, stored 3 is current, and stored 0
    // was never installed and is left to the on-demand download.
    if (hotelOneUpdate || (stored >= 1 && stored < row.version)) queue->push_back(row);
  }
  if (queue->empty()) return;
  DownloadData::Instance()->DownloadFiles(queue, nullptr, nullptr, nullptr);
}

// Chains its stages by callbacks: the transfer runs `installed`, which starts the unpacking. Each
// stage has its own copy of `onError`, so the one that fails reports it and the next does not
// start.
void BundleGamePlayManager::Download(const std::optional<ModelDownload>& config,
                                     std::function<void(float percent)> onProgress, std::function<void()> onDone,
                                     std::function<void()> onError) {
  if (!config) {
    LogManager::LogError("Download config is NULL");
    return;
  }
  const ModelDownload row = *config;
  auto installed = [row, onDone, onError] {
    if (row.is_zip != 1) {
      LogManager::LogError("Download is not an archive : " + row.file_key.value_or(""));
      if (onError) onError();
      return;
    }
    auto archive = DownloadPaths::File(row.path_save.value_or(""), row.file_name.value_or(""));
    // With an error code the test does not throw on a file system error; it reads as a missing
    // file and takes the error road.
    std::error_code ec;
    if (!archive || !fs::exists(*archive, ec)) {
      LogManager::LogError("file is not Exists : " + (archive ? archive->string() : row.file_name.value_or("")));
      if (onError) onError();
      return;
    }
    const fs::path file = *archive;
    ExtractFileUtils::Instance()->ExtractFile(
        row,
        [row, file, onDone] {
          // Recorded only after the unpacking, so a failed one leaves the old version stored. The
          // archive goes last, and failing to delete it does not undo the install.
          DataManager::Get()->download.SetInt(row.file_key.value_or(""), row.version);
          std::error_code ignored;
          fs::remove(file, ignored);
          if (onDone) onDone();
        },
        onError);
  };
  DownloadManager::Instance()->Download(row.path_download.value_or(""), row.path_save.value_or(""),
                                        row.file_name.value_or(""), std::move(onProgress), installed, onError);
}

void BundleGamePlayManager::LoadHotelIcon(const std::string& url,
                                          std::function<void(std::shared_ptr<engine::Sprite> sprite)> callBack) {
  // The hash gives a file name free of the slashes and question marks an address may hold, and the
  // same address always leads to the same file.
  const std::string name = Md5Utils::CreateMD5Hash(url);
  const fs::path cached = engine::Paths::PersistentDataPath() / HOTEL_ICON_FOLDER / name;
  std::error_code ec;
  if (fs::exists(cached, ec)) {
    auto sprite = SpriteFromFile(cached);
    if (callBack) callBack(sprite);
    return;
  }
  // One transfer per address: later requests wait for it and share its answer.
  auto [waiting, first] = gIconRequests->try_emplace(url);
  // Queued before the transfer starts, and for the first caller too, so the finish action finds
  // everyone in one list.
  waiting->second.push_back(std::move(callBack));
  if (!first) return;
  // Removes the entry before any callback runs, so a callback that asks for the same address again
  // does not touch the list being walked. After a failed transfer the list is simply dropped,
  // which lets a later request try again.
  auto takeWaiting = [url] {
    std::vector<IconCallback> callbacks;
    if (auto it = gIconRequests->find(url); it != gIconRequests->end()) {
      callbacks = std::move(it->second);
      gIconRequests->erase(it);
    }
    return callbacks;
  };
  // Folder and name must lead to the same file as `cached`, because the finish action reads that
  // path.
  DownloadManager::Instance()->Download(
      url, HOTEL_ICON_FOLDER, name, nullptr,
      [cached, takeWaiting] {
        std::error_code missing;
        std::shared_ptr<engine::Sprite> sprite = fs::exists(cached, missing) ? SpriteFromFile(cached) : nullptr;
        // A reply that is no picture would stand for the icon for good.
        if (!sprite) fs::remove(cached, missing);
        for (const IconCallback& answer : takeWaiting())
          if (answer) answer(sprite);
      },
      [takeWaiting] { takeWaiting(); });
}
