/*
 * Turns the command line into AppOptions in one pass from left to right, then checks the options
 * that depend on each other. The first problem ends the parse with its reason in error, which must
 * not be null; on success error is left alone. An option with a value moves the index past it, so
 * the loop next meets an option again.
 */
#include "app/app_options.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace app {

namespace {

std::optional<double> ParseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "5s" fails the end test. "inf", "nan"
  // and "1e999", which overflows to infinity, fail isfinite.
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

// Stays below the largest 32-bit int, so the cast to headlessFrames loses nothing.
constexpr int64_t kMaxFrames = 1000000000;

// A whole number in [min, max], digits only.
std::optional<int64_t> ParseWhole(const std::string& text, int64_t min, int64_t max) {
  // Ten digits are enough for the largest seed, 4294967295, and keep stoll from overflowing. A
  // sign is refused, and so is 1 written with ten leading zeros.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int64_t value = std::stoll(text);
  if (value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error) {
  AppOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad option after --help is still an error.
      options.help = true;
    } else if (arg == "--data-dir") {
      if (!hasValue || args[i + 1].empty()) {
        *error = "--data-dir needs a folder";
        return std::nullopt;
      }
      options.dataDir = args[++i];
    } else if (arg == "--headless") {
      options.headless = true;
      // The run time may be left out when --frames bounds the run instead.
      if (hasValue && args[i + 1].rfind("--", 0) != 0) {
        // In "--headless --frames 60" the next argument is left for the following turn; in
        // "--headless -5" the -5 is taken as the run time and refused.
        options.headlessSeconds = ParseSeconds(args[i + 1]);
        if (!options.headlessSeconds) {
          *error = "--headless needs a run time in seconds above 0";
          return std::nullopt;
        }
        ++i;
      }
    } else if (arg == "--frames" || arg == "--seed") {
      const bool frames = arg == "--frames";
      const int64_t min = frames ? 1 : 0, max = frames ? kMaxFrames : UINT32_MAX;
      // A missing value and a bad one both end as nullopt and share one message.
      std::optional<int64_t> value = hasValue ? ParseWhole(args[++i], min, max) : std::nullopt;
      if (!value) {
        *error = arg + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        return std::nullopt;
      }
      if (frames)
        options.headlessFrames = static_cast<int>(*value);
      else
        options.seed = static_cast<uint32_t>(*value);
    } else {
      *error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the options does not matter.
  if (options.headlessFrames && options.headlessSeconds) {
    *error = "--frames and a --headless run time both bound the run; give one";
    return std::nullopt;
  }
  // --frames alone passes with headless still false, so a caller choosing the mode has to look at
  // headlessFrames too.
  if (options.headless && !options.headlessFrames && !options.headlessSeconds) {
    *error = "--headless needs a run time in seconds above 0 (or --frames N)";
    return std::nullopt;
  }
  return options;
}

std::string UsageText() {
  return "Usage: hotel [--data-dir FOLDER] [--headless SECONDS | --headless --frames N] [--seed N]\n"
         "\n"
         "Without --headless the game opens in a window: click to tap, drag to scroll,\n"
         "Escape for back; closing the window quits.\n"
         "\n"
         "  --data-dir FOLDER   the folder of the saved progress, downloads and caches\n"
         "                      (default: $XDG_DATA_HOME or ~/.local/share, + /hotel-game)\n"
         "  --headless SECONDS  run without a window for SECONDS of real time, printing\n"
         "                      the log with the time of each line, then quit\n"
         "  --frames N          run without a window for N frames of 1/60 s on a virtual\n"
         "                      clock, as fast as the machine goes (the log shows game\n"
         "                      time), then quit\n"
         "  --seed N            start the random stream of game outcomes from N, so a\n"
         "                      scripted run repeats\n"
         "  --help              show this text\n";
}

}  // namespace app
