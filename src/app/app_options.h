#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The executable's command line.
struct AppOptions {
  bool help = false;
  std::optional<std::filesystem::path> dataDir;  // the persistent data folder
  bool headless = false;                         // --headless was given
  std::optional<double> headlessSeconds;         // run without a window for this long
  // Run without a window for this many frames of a fixed step on a virtual
  // clock, as fast as the machine goes (a scripted run that repeats); with
  // or without --headless.
  std::optional<int> headlessFrames;
  std::optional<uint32_t> seed;  // the first state of the game-outcome random stream
};

// The options of `args` (without the program name); nothing and the reason
// in `error` when they do not parse.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error);
// The text of --help.
std::string UsageText();

}  // namespace app
