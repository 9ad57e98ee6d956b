#include "app/app_options.h"

#include <cmath>
#include <cstdlib>

namespace app {

namespace {

std::optional<double> ParseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error) {
  AppOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--data-dir") {
      if (!hasValue || args[i + 1].empty()) {
        *error = "--data-dir needs a folder";
        return std::nullopt;
      }
      options.dataDir = args[++i];
    } else if (arg == "--headless") {
      std::optional<double> seconds = hasValue ? ParseSeconds(args[i + 1]) : std::nullopt;
      if (!seconds) {
        *error = "--headless needs a run time in seconds above 0";
        return std::nullopt;
      }
      options.headlessSeconds = seconds;
      ++i;
    } else {
      *error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return options;
}

std::string UsageText() {
  return "Usage: hotel [--data-dir FOLDER] [--headless SECONDS]\n"
         "\n"
         "Without --headless the game opens in a window: click to tap, drag to scroll,\n"
         "Escape for back; closing the window quits.\n"
         "\n"
         "  --data-dir FOLDER   the folder of the saved progress, downloads and caches\n"
         "                      (default: $XDG_DATA_HOME or ~/.local/share, + /hotel-game)\n"
         "  --headless SECONDS  run without a window for SECONDS of real time, printing\n"
         "                      the log with the time of each line, then quit\n"
         "  --help              show this text\n";
}

}  // namespace app
