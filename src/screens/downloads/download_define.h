#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/model_download.h"
#include "platform/engine/run_static.h"
#include "screens/downloads/download_trigger.h"

// The content check of the start-up: the remote descriptor names the current
// file list; every listed file newer than its installed version and than the
// built-in content is downloaded, and installed versions are recorded in the
// download item under each file's key.
class DownloadDefine {
 public:
  // The version of everything built into the application.
  static constexpr int DefaultVersion = 10004000;
  // The download-item key of the file list's own version.
  static constexpr const char* RemoteKey = "remote_config104";
  // The remote-configuration value holding the descriptor.
  static constexpr const char* RemoteValueName = "remote_db_android_live";
  // The built-in file list.
  static constexpr const char* LocalListResource = "remote_config/remote_config";

  // The list in force for this run, and the entries the check queued.
  static inline engine::RunStatic<std::vector<ModelDownload>> listFileRemote;
  static inline engine::RunStatic<DownloadQueue> listFileDownload{
      [] { return std::make_shared<std::vector<ModelDownload>>(); }};

  // The content check; `onFinish` runs exactly once when it is over,
  // whatever happened.
  static void GetRemoteData(std::function<void()> onFinish);
  // The built-in list, then the queue check.
  static void ReadConfigFromLocalPath(std::function<void()> onFinish);
  // The list downloaded for `remote`, then `onRead` (when given) and the
  // queue check; a list that cannot be read runs `onError` and logs one line.
  static void ReadConfigFromDownloadPath(const ModelDownload& remote, std::function<void()> onFinish,
                                         std::function<void()> onError, std::function<void()> onRead = nullptr);
  // Queues and downloads the rows newer than installed and than built in.
  static void CheckHasFileToDownload(std::function<void()> onFinish);
  // Records a file as installed at its version.
  static void SetKeyDownload(const ModelDownload& model);

  // The rows of `list` that the check downloads, in list order.
  static std::vector<ModelDownload> RowsToDownload(const std::vector<ModelDownload>& list);
};
