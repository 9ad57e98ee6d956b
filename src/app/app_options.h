#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The executable's command line.
struct AppOptions {
  bool help = false;
  std::optional<std::filesystem::path> dataDir;  // the persistent data folder
  std::optional<double> headlessSeconds;         // run without a window for this long
};

// The options of `args` (without the program name); nothing and the reason
// in `error` when they do not parse.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error);
// The text of --help.
std::string UsageText();

}  // namespace app
