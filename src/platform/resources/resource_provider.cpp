/*
 * Finds a resource's file in two steps, first under the exact name and then by stem with one
 * extension, and reads it whole. The path is checked before it is joined to the resource folder.
 */
#include "platform/resources/resource_provider.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/resources/paths.h"

namespace engine {

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes size(), so "a/" gets a last, empty segment and is refused.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> ResourceProvider::Locate(std::string_view path) {
  if (!IsSafeRelativePath(path)) return std::nullopt;
  namespace fs = std::filesystem;
  const fs::path full = Paths::ResourcesPath() / fs::path(std::string(path));
  std::error_code ec;
  if (fs::is_regular_file(full, ec)) return full;
  const fs::path dir = full.parent_path();
  const std::string stem = full.filename().string();
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  // The first file whose name is the stem plus one extension, in name order
  // so that the choice does not depend on the file system.
  std::optional<fs::path> best;
  // A folder that cannot be opened gives an end iterator through ec: no candidates, no exception.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path& p = entry.path();
    // Only the last extension is taken off: "table.v2.json" has the stem "table.v2" and does not
    // answer to "table".
    if (p.stem().string() != stem || p.extension().empty()) continue;
    if (!best || p.filename() < best->filename()) best = p;
  }
  return best;
}

std::optional<std::string> ResourceProvider::LoadText(std::string_view path) {
  auto file = Locate(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  // An empty file sets the stream's fail bit here, but str() still returns "", so it stays
  // distinct from a missing one.
  s << in.rdbuf();
  return s.str();
}

}  // namespace engine
