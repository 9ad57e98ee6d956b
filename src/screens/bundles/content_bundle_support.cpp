/*
 * Chooses between a downloaded archive and the built-in copy, and keeps the list of reads under
 * way. Both path choosers test the installed version first and look at the disk only if it passes;
 * when either test fails they return the built-in path, without checking that it exists. A loader
 * adds a name before it reads and removes it when the read ends, whether or not it succeeded.
 */
#include "screens/bundles/content_bundle_support.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/data/data_manager.h"
#include "foundation/utils/log_manager.h"
#include "platform/resources/paths.h"
#include "platform/resources/safe_path.h"
#include "screens/downloads/download_define.h"

namespace {
int InstalledVersion(std::string_view key) { return DataManager::Get()->download.GetInt(std::string(key)); }
}  // namespace

std::string ContentBundleSupport::GetLocalPath(std::string_view currentPath) {
  return engine::Paths::PackageAssetsUrl() + std::string(currentPath);
}

std::string ContentBundleSupport::ExistingDownload(const ContentBundleConfig& bundleItem) {
  const std::string relative = bundleItem.downloadPath.value_or("");
  // A row without a download path is a normal case, so it is not logged.
  if (relative.empty()) return "";
  auto file = engine::ResolveInside(engine::Paths::PersistentDataPath(), relative);
  if (!file) {
    LogManager::LogError("Download path of bundle " + bundleItem.bundleName.value_or("") +
                         " is not a safe relative path: " + relative);
    return "";
  }
  std::error_code ec;
  // With the error_code form a file system error does not throw; it counts as no file.
  return std::filesystem::is_regular_file(*file, ec) ? file->string() : "";
}

std::string ContentBundleSupport::GetPathFileRequireVersion(const ContentBundleConfig& bundleItem,
                                                            std::string_view keyBundle) {
  if (InstalledVersion(keyBundle) >= DownloadDefine::DefaultVersion) {
    std::string downloaded = ExistingDownload(bundleItem);
    if (!downloaded.empty()) return downloaded;
  }
  return GetLocalPath(bundleItem.localPath.value_or(""));
}

std::string ContentBundleSupport::GetPathFile(const ContentBundleConfig& bundleItem, std::string_view keyBundle) {
  // Any version but 0 will do, so a download older than the built-in content is still preferred
  // here.
  if (InstalledVersion(keyBundle) != 0) {
    std::string downloaded = ExistingDownload(bundleItem);
    if (!downloaded.empty()) return downloaded;
  }
  return GetLocalPath(bundleItem.localPath.value_or(""));
}

void ContentBundleSupport::AddBundleLoading(std::string_view bundleName) {
  if (!BundleIsLoading(bundleName)) listBundleLoading->emplace_back(bundleName);
}

bool ContentBundleSupport::BundleIsLoading(std::string_view bundleName) {
  const auto& list = listBundleLoading.get();
  return std::find(list.begin(), list.end(), bundleName) != list.end();
}

void ContentBundleSupport::RemoveBundleLoading(std::string_view bundleName) {
  // Removing a name that is not listed does nothing, so loaders can clear the mark on a cache hit
  // without testing for it.
  std::erase(listBundleLoading.get(), std::string(bundleName));
}
