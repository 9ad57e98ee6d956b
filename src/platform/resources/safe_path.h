#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// `relative` joined to `root`, when it is a safe relative path (see
// IsSafeRelativePath) and still lies inside `root` once symbolic links of
// both are followed; nothing otherwise. The file need not exist.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view relative);

}  // namespace engine
