/*
 * Each call to Download becomes one heap-allocated task in tasks_, and the transfer's callbacks
 * carry its address as its identity. The paths are resolved and the folder made first; only then
 * is a FileDownload built and started. Success, a failed transfer and a refused path all lead to
 * End, which takes the task off the list before it calls the caller back.
 */
#include "screens/downloads/download_manager.h"

#include <algorithm>
#include <system_error>

#include "foundation/utils/log_manager.h"
#include "screens/downloads/download_check.h"
#include "screens/downloads/download_paths.h"

void DownloadManager::Download(const std::string& url, const std::string& savePath, const std::string& fileName,
                               std::function<void(float percent)> onProgress, std::function<void()> onDone,
                               std::function<void()> onError) {
  auto task = std::make_unique<DownloadTask>();
  task->url = url;
  task->onProgress = std::move(onProgress);
  task->onDone = std::move(onDone);
  task->onError = std::move(onError);
  DownloadTask* t = task.get();
  tasks_.push_back(std::move(task));

  auto folder = DownloadPaths::Folder(savePath);
  auto file = folder ? DownloadPaths::File(savePath, fileName) : std::nullopt;
  std::error_code ec;
  if (folder) std::filesystem::create_directories(*folder, ec);
  if (!file || ec) {
    if (ec) LogManager::LogError("Download folder cannot be made : " + ec.message());
    // Reported at the next frame, as every other failure of a download.
    engine::Ref<DownloadManager> self(this);
    engine::Engine::Get().Post([self, t] {
      if (self) self->End(t, false);
    });
    return;
  }
  t->savePath = *file;
  t->request = std::make_unique<FileDownload>(
      url, *file,
      FileDownload::Callbacks{
          [t](uint64_t downloaded, int64_t length) {
            // 300 of 1200 bytes give 0.25 * 100 = 25; the cap holds a reply longer than announced
            // at 100.
            const float percent = length > 0 ? std::min(1.0f, static_cast<float>(downloaded) / length) * 100 : 0;
            if (t->onProgress) t->onProgress(percent);
          },
          [this, t] { End(t, true); },
          [this, t](const std::string& error) {
            LogManager::LogError("Download failed : " + t->url + " : " + error);
            End(t, false);
          },
          [name = fileName](const std::filesystem::path& downloaded) {
            return DownloadCheck::ProblemByName(name, downloaded);
          },
      });
  t->request->Start();
}

void DownloadManager::End(DownloadTask* task, bool done) {
  // The pointer is only compared, never followed, so a task that has already ended is simply not
  // found and its callback cannot run twice.
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [task](const auto& p) { return p.get() == task; });
  if (it == tasks_.end()) return;
  std::unique_ptr<DownloadTask> ended = std::move(*it);
  tasks_.erase(it);
  // Copied out now, because the task itself is moved into the posted closure next.
  auto callback = done ? ended->onDone : ended->onError;
  // The task's download may still be on the stack (this runs from its
  // callback): it goes once this frame's tasks are over.
  engine::Engine::Get().Post([ended = std::shared_ptr<DownloadTask>(std::move(ended))] {});
  // By now the task has left tasks_, so the callback may start another download and runningTasks
  // no longer counts this one.
  if (callback) callback();
}
