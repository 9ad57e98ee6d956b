#include "screens/downloads/extract_file_utils.h"

#include <system_error>

#include "foundation/utils/log_manager.h"
#include "platform/zip/zip_extractor.h"
#include "screens/downloads/download_paths.h"

void ExtractFileUtils::ExtractFile(const ModelDownload& fileModel, std::function<void()> onComplete,
                                   std::function<void()> onError) {
  StartCoroutine(Extract(fileModel, std::move(onComplete), std::move(onError)));
}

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
  const engine::ZipExtractResult result = engine::ExtractZip(*archive, *folder);
  if (result.ok) {
    if (onComplete) onComplete();
  } else {
    LogManager::LogError("ExtractFile failed : " + result.error);
  }
  std::error_code ignored;
  std::filesystem::remove(*archive, ignored);
  if (!result.ok && onError) onError();
}
