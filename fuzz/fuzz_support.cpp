/*
 * Gives the fuzz targets a private folder, a way to fill it, a text picture of a folder to compare
 * before and after, and a check that ends the run. The first ScratchDir call silences the console
 * log and clears folders of ended processes; later calls return the same path. Require aborts
 * instead of throwing, so a catch block in a target cannot swallow a broken rule.
 */
#include "fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/log.h"

namespace fuzz {

namespace fs = std::filesystem;

const fs::path& ScratchDir() {
  static const fs::path dir = [] {
    // Readers log every refusal; a fuzzer's output is its statistics.
    engine::Log::SetConsoleEnabled(false);
    // Memory-backed when there is such a folder: every input writes files.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    // libFuzzer ends a timed run without running exit handlers: the folders
    // of runs that are over go when the next run starts.
    const std::string prefix = "hotel-fuzz-";
    for (const auto& entry : fs::directory_iterator(base, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      // A suffix without digits gives 0, which the test below drops, since kill with 0 or less
      // addresses process groups.
      const int pid = std::atoi(name.c_str() + prefix.size());
      // Signal 0 only probes: ESRCH means the process is gone, while EPERM means another user's
      // process lives, so its folder stays.
      if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
    fs::path d = base / (prefix + std::to_string(::getpid()));
    // With a reused pid the loop above saw its owner alive and kept the folder.
    fs::remove_all(d, ec);
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(ScratchDir(), ignored);
    });
    return d;
  }();
  return dir;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Snapshot(const fs::path& dir) {
  std::vector<std::string> lines;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string line = fs::relative(it->path(), dir).string();
    if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      std::stringstream content;
      content << in.rdbuf();
      line += " = " + content.str();
    }
    lines.push_back(line);
  }
  // Directory order is unspecified; without sorting, equal folders could give different texts.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

void Require(bool rule, const char* what) {
  if (rule) return;
  std::fprintf(stderr, "rule broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
