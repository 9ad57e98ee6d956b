/*
 * Works through a queue one file at a time: OnCallDownload picks the front entry, OnDownloadFile
 * starts its transfer, and HandleDownloadFinish unpacks or records it, removes it and calls
 * OnCallDownload again. An empty queue ends the batch with onDownloadFinish. The first error ends
 * it with onDownloadError and leaves the failed file and those behind it in the shared queue. Both
 * ends pass through FinishDownload, which destroys the object.
 */
#include "screens/downloads/download_trigger.h"

#include <algorithm>
#include <system_error>

#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/log_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "screens/downloads/download_check.h"
#include "screens/downloads/download_define.h"
#include "screens/downloads/download_paths.h"
#include "screens/downloads/extract_file_utils.h"

void DownloadTrigger::OnCallDownload() {
  if (ended_) return;
  // Counted once, while the initial -1 stands: the queue shrinks as files finish, but progress
  // needs the full number.
  if (totalFileDown < 0) totalFileDown = listFileDown ? static_cast<int>(listFileDown->size()) : 0;
  CheckHasFileDownload();
}

void DownloadTrigger::CheckHasFileDownload() {
  if (listFileDown && !listFileDown->empty()) {
    currentFileDown = listFileDown->front();
    OnDownloadFile();
  } else {
    FinishDownload(false);
  }
}

void DownloadTrigger::OnDownloadFile() {
  const ModelDownload& file = *currentFileDown;
  const std::string pathSave = file.path_save.value_or("");
  auto folder = DownloadPaths::Folder(pathSave);
  auto target = folder ? DownloadPaths::File(pathSave, file.file_name.value_or("")) : std::nullopt;
  if (!target) return HandleDownloadError("the file's path is refused");
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  if (ec) return HandleDownloadError("cannot make its folder: " + ec.message());
  if (!GameUtils::HasInternet()) return HandleDownloadError("no internet");

  engine::Ref<DownloadTrigger> self(this);
  // After a plain file this runs inside the previous request's onDone, and the assignment destroys
  // that request. FileDownload permits it, since it calls a copy of onDone as its last step.
  myRequest = std::make_unique<FileDownload>(
      file.path_download.value_or(""), *target,
      FileDownload::Callbacks{
          [self](uint64_t downloaded, int64_t length) {
            if (self) self->OnProgress(downloaded, length);
          },
          [self] {
            if (self) self->HandleDownloadFinish();
          },
          [self](const std::string& error) {
            if (self) self->HandleDownloadError(error);
          },
          [file](const std::filesystem::path& downloaded) { return DownloadCheck::Problem(file, downloaded); },
      });
  myRequest->Start();
}

void DownloadTrigger::OnProgress(uint64_t downloaded, int64_t length) {
  if (!onProgress || totalFileDown <= 0) return;
  const double current =
      length > 0 ? std::min(1.0, static_cast<double>(downloaded) / static_cast<double>(length)) : 0.0;
  // With 4 files, one finished and the second half done, this is 0.25 + 0.5 / 4 = 0.375.
  onProgress(static_cast<float>(percentFinishedBefore + current / totalFileDown));
}

void DownloadTrigger::HandleDownloadFinish() {
  ++numFileDownloaded;
  percentFinishedBefore = static_cast<float>(numFileDownloaded) / static_cast<float>(totalFileDown);
  const ModelDownload file = *currentFileDown;
  if (file.is_zip != 0) {
    engine::Ref<DownloadTrigger> self(this);
    // The entry stays in the queue until the unpacking reports back, so the next file waits for it
    // and an archive that fails is neither removed nor recorded.
    ExtractFileUtils::Instance()->ExtractFile(
        file,
        [self, file] {
          if (!self) return;
          if (self->recordFiles) DownloadDefine::SetKeyDownload(file);
          self->RemoveCurrentFileDownload();
          self->OnCallDownload();
        },
        [self] {
          if (self) self->HandleDownloadError("the archive cannot be unpacked");
        });
    return;
  }
  if (recordFiles) DownloadDefine::SetKeyDownload(file);
  RemoveCurrentFileDownload();
  OnCallDownload();
}

void DownloadTrigger::HandleDownloadError(const std::string& error) {
  if (ended_) return;
  LogManager::LogError("Download failed : " + currentFileDown->file_key.value_or("") + " : " + error);
  // A copy, so a handler that replaces onDownloadError does not destroy the function being run.
  auto onError = onDownloadError;
  if (onError) onError();
  FinishDownload(true);
}

void DownloadTrigger::RemoveCurrentFileDownload() {
  if (listFileDown && !listFileDown->empty()) listFileDown->erase(listFileDown->begin());
}

void DownloadTrigger::FinishDownload(bool finishWithError) {
  if (ended_) return;
  // Set before the callback, so that calls it makes back into this batch to start or finish it do
  // nothing.
  ended_ = true;
  auto onFinish = onDownloadFinish;
  if (!finishWithError && onFinish) onFinish();
  // The request goes with the object, at the end of the frame: this may run
  // from the request's own callback.
  engine::Destroy(gameObject());
}
