#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Built-in resources by exact, case-sensitive path without extension
// ("game_config/table_global"), mapped to a file of the resource folder with
// that path and any extension (or none). A path that is not relative, holds
// "..", a backslash or a NUL names no resource.
class ResourceProvider {
 public:
  // The file that holds the resource, or nothing.
  static std::optional<std::filesystem::path> Locate(std::string_view path);
  // The resource's bytes as text; nothing when it is missing ("" when empty).
  static std::optional<std::string> LoadText(std::string_view path);
  static bool Exists(std::string_view path) { return Locate(path).has_value(); }
};

// True for a relative path of plain segments: no leading "/", no "..", no
// backslash, no NUL, no empty segment.
bool IsSafeRelativePath(std::string_view path);

}  // namespace engine
