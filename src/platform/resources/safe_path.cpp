/*
 * Resolves root and joined path to canonical form, links followed, then compares them, so a link
 * that leads out of the root is refused. Parts that do not exist yet are kept as written.
 */
#include "platform/resources/safe_path.h"

#include <system_error>

#include "platform/resources/resource_provider.h"

namespace engine {

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view relative) {
  namespace fs = std::filesystem;
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  const fs::path full = fs::weakly_canonical(base / fs::path(std::string(relative)), ec);
  if (ec) return std::nullopt;
  // Containment by whole segments: "/a/bc" is not inside "/a/b".
  const fs::path rel = full.lexically_relative(base);
  // A result of "." is refused as well: the path led back to the root itself.
  if (rel.empty() || rel == "." || *rel.begin() == "..") return std::nullopt;
  return full;
}

}  // namespace engine
