/*
 * Finds out which content files are newer than the stored versions and downloads them before the
 * start-up goes on. GetRemoteData compares the descriptor from the analytics service with the
 * stored list version and picks a list: the one just downloaded, an earlier download or the
 * built-in one. The chosen list becomes `listFileRemote`, from which CheckHasFileToDownload builds
 * the batch. Failures lead to another list or to the finish action, so a failed check does not
 * hold the game back.
 */
#include "screens/downloads/download_define.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "foundation/data/data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"
#include "platform/resources/text_asset.h"
#include "platform/services/services.h"
#include "screens/downloads/download_data.h"
#include "screens/downloads/download_data_scene.h"
#include "screens/downloads/download_paths.h"

namespace {

// The check's finish action may be reached on several roads (a list that
// fails after the check began, an error and a finish of one batch); it runs
// on the first only.
std::function<void()> Once(std::function<void()> action) {
  // Shared, because copying the returned function copies its captures and every copy must see the
  // same flag. It is set before the action runs, so an action that comes back here does not run
  // twice.
  auto ran = std::make_shared<bool>(false);
  return [ran, action = std::move(action)] {
    if (*ran) return;
    *ran = true;
    if (action) action();
  };
}

// Empty and unreadable text both give no descriptor, which GetRemoteData answers with the built-in
// list.
std::optional<ModelDownload> ParseDescriptor(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    return JsonUtils::DeserializeObject<ModelDownload>(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Throws for a null list, so callers handle it in the same catch as malformed text.
std::vector<ModelDownload> ParseList(const std::string& text) {
  auto list = JsonUtils::DeserializeObject<std::vector<ModelDownload>>(text);
  if (!list) throw std::runtime_error("the list is null");
  return std::move(*list);
}

int StoredVersion(const std::optional<std::string>& key) {
  return DataManager::Get()->download.GetInt(key.value_or(""));
}

// The cast cuts the fraction, so 0.999 still shows "Downloading 99%".
void ShowBatchProgress(float progress) {
  DownloadDataScene* scene = DownloadDataScene::Instance.get();
  if (!scene) return;
  if (engine::Text* label = scene->txtPercent.get())
    label->text = "Downloading " + std::to_string(static_cast<int>(progress * 100)) + "%";
  if (engine::Image* bar = scene->imgProcess.get()) bar->set_fillAmount(progress);
}

}  // namespace

void DownloadDefine::GetRemoteData(std::function<void()> finish) {
  std::function<void()> onFinish = Once(std::move(finish));
  std::string value;
  // A failure leaves `value` empty, and the check continues as if no descriptor had been set.
  try {
    value = services::Analytics()->GetValue(RemoteValueName);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("remote_name ") + RemoteValueName + " cannot be read : " + e.what());
  }
  LogManager::Log(std::string("remote_name ") + RemoteValueName + " json remote " + value);
  const std::optional<ModelDownload> remote = ParseDescriptor(value);
  const int stored = DataManager::Get()->download.GetInt(RemoteKey);
  if (!remote) return ReadConfigFromLocalPath(onFinish);
  // Tests for a difference, not for a newer version: with 5 stored, a descriptor at 4 also fetches
  // the list.
  if (remote->version == stored) return onFinish();

  auto toLocal = [onFinish] { ReadConfigFromLocalPath(onFinish); };
  auto queue = std::make_shared<std::vector<ModelDownload>>(1, *remote);
  // The list's version is recorded once the new list has been read, so a
  // list that does not read is fetched again at the next start.
  DownloadData::Instance()->DownloadFiles(
      queue,
      [remote = *remote, onFinish, toLocal] {
        ReadConfigFromDownloadPath(remote, onFinish, toLocal, [remote] { SetKeyDownload(remote); });
      },
      nullptr,
      [remote = *remote, stored, onFinish, toLocal] {
        // With 0 stored no list was ever recorded, so there is no earlier download to rely on.
        // Otherwise the file already on disk is read, without the recording action: the stored
        // version still differs and the next start tries the download again.
        if (stored == 0) return ReadConfigFromLocalPath(onFinish);
        ReadConfigFromDownloadPath(remote, onFinish, toLocal);
      },
      false);
}

void DownloadDefine::ReadConfigFromLocalPath(std::function<void()> onFinish) {
  // Filled apart and moved over only after a full read, so a failure leaves `listFileRemote` as it
  // was.
  std::vector<ModelDownload> list;
  try {
    auto asset = engine::TextAsset::Load(LocalListResource);
    if (!asset) throw std::runtime_error(std::string("the resource ") + LocalListResource + " is missing");
    list = ParseList(asset->text);
  } catch (const std::exception& e) {
    // The built-in list ships with the program; without it there is nothing to check.
    LogManager::LogError(std::string("ReadConfigFromLocalPath exception ") + e.what());
    // The start-up waits for this action; without the call it would stop at the start screen.
    if (onFinish) onFinish();
    return;
  }
  listFileRemote = std::move(list);
  CheckHasFileToDownload(std::move(onFinish));
}

void DownloadDefine::ReadConfigFromDownloadPath(const ModelDownload& remote, std::function<void()> onFinish,
                                                std::function<void()> onError, std::function<void()> onRead) {
  std::vector<ModelDownload> list;
  try {
    auto file = DownloadPaths::File(remote.path_save.value_or(""), remote.file_name.value_or(""));
    if (!file) throw std::runtime_error("the list's path is refused");
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file->string());
    std::stringstream text;
    text << in.rdbuf();
    list = ParseList(text.str());
  } catch (const std::exception& e) {
    // The fallback carries the finish action on, so this road ends here without calling `onFinish`
    // itself.
    if (onError) onError();
    LogManager::LogError(std::string("ReadConfigFromDownloadPath exception ") + e.what());
    return;
  }
  // Outside the reading guard: what the queue check does is no reading failure.
  listFileRemote = std::move(list);
  if (onRead) onRead();
  CheckHasFileToDownload(std::move(onFinish));
}

// Both tests must hold. A row at DefaultVersion is left out even when a lower version is stored,
// since only content above the built-in version needs a download.
std::vector<ModelDownload> DownloadDefine::RowsToDownload(const std::vector<ModelDownload>& list) {
  std::vector<ModelDownload> rows;
  for (const ModelDownload& row : list)
    if (StoredVersion(row.file_key) < row.version && row.version > DefaultVersion) rows.push_back(row);
  return rows;
}

// Each check makes a new vector, shared between `listFileDownload` and the batch, so rows
// disappear from both as files finish.
void DownloadDefine::CheckHasFileToDownload(std::function<void()> onFinish) {
  *listFileDownload = std::make_shared<std::vector<ModelDownload>>(RowsToDownload(*listFileRemote));
  if ((*listFileDownload)->empty()) {
    if (onFinish) onFinish();
    return;
  }
  if (DownloadDataScene* scene = DownloadDataScene::Instance.get()) scene->ShowProcess();
  // The same action serves as finish and as error, so a file that fails to download still lets the
  // start-up go on.
  DownloadData::Instance()->DownloadFiles(*listFileDownload, onFinish, &ShowBatchProgress, onFinish);
}

// Later checks compare against this number, so it may be set only once the file it stands for has
// been read or put in place; set too early, it would keep a failed file from being fetched again.
void DownloadDefine::SetKeyDownload(const ModelDownload& model) {
  const std::string key = model.file_key.value_or("");
  LogManager::Log("set key " + key + " version " + std::to_string(model.version));
  DataManager::Get()->download.SetInt(key, model.version);
}
