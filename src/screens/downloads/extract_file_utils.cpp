/*
 * Unpacks one archive in a coroutine that resolves the paths from the row, hands the work to the
 * ZIP worker and then waits frame by frame for the result. ExtractFile only starts that coroutine.
 * The outcome travels through a shared optional, which the worker's callback fills and the
 * coroutine polls.
 */
#include "screens/downloads/extract_file_utils.h"

#include <memory>
#include <optional>
#include <system_error>

#include "foundation/utils/log_manager.h"
#include "platform/resources/paths.h"
#include "platform/zip/zip_worker.h"
#include "screens/downloads/download_paths.h"

void ExtractFileUtils::ExtractFile(const ModelDownload& fileModel, std::function<void()> onComplete,
                                   std::function<void()> onError) {
  StartCoroutine(Extract(fileModel, std::move(onComplete), std::move(onError)));
}

// The parameters are taken by value because they must outlive the first suspension, when
// references to the caller's arguments could dangle.
engine::Routine ExtractFileUtils::Extract(ModelDownload fileModel, std::function<void()> onComplete,
                                          std::function<void()> onError) {
  co_await engine::EndOfFrame{};
  const std::string pathSave = fileModel.path_save.value_or("");
  auto folder = DownloadPaths::Folder(pathSave);
  auto archive = folder ? DownloadPaths::File(pathSave, fileModel.file_name.value_or("")) : std::nullopt;
  if (!archive) {
    if (onError) onError();
    co_return;
  }
  // Unpacked on the worker, so the frames (and the loading bar) go on.
  auto result = std::make_shared<std::optional<engine::ZipExtractResult>>();
  engine::ZipExtractOptions options;
  // The root is read here and captured, so the test needs no settings when it runs.
  options.mayWrite = [root = engine::Paths::PersistentDataPath()](const std::filesystem::path& to) {
    return DownloadPaths::MayWrite(root, to);
  };
  engine::ZipWorker::Current().Extract(*archive, *folder, std::move(options),
                                       [result](const engine::ZipExtractResult& r) { *result = r; });
  while (!result->has_value()) co_await engine::NextFrame{};
  const bool ok = (*result)->ok;
  if (ok) {
    if (onComplete) onComplete();
  } else {
    LogManager::LogError("ExtractFile failed : " + (*result)->error);
  }
  std::error_code ignored;
  // Done for both outcomes; a removal that fails is ignored and does not change the result
  // reported.
  std::filesystem::remove(*archive, ignored);
  if (!ok && onError) onError();
}
