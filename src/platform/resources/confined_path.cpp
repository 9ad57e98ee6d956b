/*
 * Normalises the root, turns an absolute path into one relative to it, then checks its segments
 * and walks the folders for links. The tests on the text come first, so the disk is touched only
 * for a path of plain segments.
 */
#include "platform/resources/confined_path.h"

#include <string>
#include <system_error>

#include "platform/resources/resource_provider.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> ConfinedPath(const fs::path& rootPath, std::string_view path) {
  fs::path root = rootPath.lexically_normal();
  // "/a/b/" becomes "/a/b"; the file system root "/" has nothing to strip and stays.
  if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string relative(path);
  if (!relative.empty() && relative.front() == '/') {
    // An absolute path stands for itself when it lies in the root.
    const fs::path inside = fs::path(relative).lexically_normal().lexically_relative(root);
    if (inside.empty()) return std::nullopt;
    // With root "/data", "/data/x" gives "x", while "/other" gives "../other", which
    // IsSafeRelativePath refuses below.
    relative = inside == "." ? std::string() : inside.generic_string();
  }
  while (!relative.empty() && relative.back() == '/') relative.pop_back();
  if (relative.empty()) return root;
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  fs::path at = root;
  const fs::path rel(relative);
  for (const fs::path& segment : rel) {
    at /= segment;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(at, ec);
    if (ec || !fs::exists(st)) break;
    if (fs::is_symlink(st)) return std::nullopt;
  }
  return root / rel;
}

}  // namespace engine
