#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/model_download.h"
#include "platform/engine/component.h"
#include "screens/downloads/file_download.h"

// The files of one batch, shared with the caller: finished files leave it.
using DownloadQueue = std::shared_ptr<std::vector<ModelDownload>>;

// One download batch: its files one after another, each archive unpacked
// and each file recorded as installed once it is complete and is what its
// kind must be (DownloadCheck), with one progress for the whole batch. Made by DownloadData::DownloadFiles; its object
// goes when the batch ends, which also aborts a transfer still running.
class DownloadTrigger : public engine::Component {
 public:
  std::function<void()> onDownloadFinish;
  std::function<void()> onDownloadError;
  std::function<void(float progress)> onProgress;  // the batch's share done, 0 to 1
  DownloadQueue listFileDown;
  std::optional<ModelDownload> currentFileDown;
  int totalFileDown = -1;
  int numFileDownloaded = 0;
  float percentFinishedBefore = 0;
  std::unique_ptr<FileDownload> myRequest;
  // Whether each finished file is recorded as installed; off for the file
  // list, which is recorded only once it has been read.
  bool recordFiles = true;

  // Starts the next file of the queue, or ends the batch when it is empty.
  void OnCallDownload();
  void CheckHasFileDownload();
  void OnDownloadFile();
  // `length` -1 (unknown) or 0 counts the current file as not begun.
  void OnProgress(uint64_t downloaded, int64_t length);
  void HandleDownloadFinish();
  void HandleDownloadError(const std::string& error);
  void RemoveCurrentFileDownload();
  void FinishDownload(bool finishWithError);

 private:
  bool ended_ = false;
};
