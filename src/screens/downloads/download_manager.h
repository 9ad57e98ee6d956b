#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_persistent.h"
#include "screens/downloads/file_download.h"

// One single download: what DownloadManager::Download was asked for.
struct DownloadTask {
  std::unique_ptr<FileDownload> request;
  std::string url;
  std::filesystem::path savePath;  // the full target file path
  std::function<void(float percent)> onProgress;
  std::function<void()> onDone;
  std::function<void()> onError;
};

// Downloads single files (hotel archives, hotel icons) independently of the
// batches. Lives for the whole run; its transfers end with it.
class DownloadManager : public SingletonPersistent<DownloadManager> {
 public:
  // GET of `url` into `savePath`/`fileName` under the persistent data folder
  // (an absolute `savePath` inside it stands for itself). `onProgress` takes
  // the percentage 0 to 100 (0 while the length is unknown); then either
  // `onDone` or `onError` runs once, never within this call. No internet test.
  void Download(const std::string& url, const std::string& savePath, const std::string& fileName,
                std::function<void(float percent)> onProgress, std::function<void()> onDone,
                std::function<void()> onError);

  size_t runningTasks() const { return tasks_.size(); }

 private:
  void End(DownloadTask* task, bool done);

  std::vector<std::unique_ptr<DownloadTask>> tasks_;
};
