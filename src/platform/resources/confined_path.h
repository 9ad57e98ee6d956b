#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// `path` as a place inside `root`, for paths built from downloaded data: a
// relative path of plain segments (IsSafeRelativePath), or an absolute path
// that lies inside `root`; an empty path is `root` itself. Nothing when the
// path would leave `root` or when a folder on its way inside `root` is a link.
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& root, std::string_view path);

}  // namespace engine
