/*
 * Checks an address and passes it to the opener program as a plain argument. OpenURL tests the
 * scheme, picks `opener_` or searches the PATH, then calls Spawn; if there is no usable program or
 * the fork fails, it logs the address instead.
 */
#include "platform/services/url_opener/url_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"

namespace services {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::filesystem::path FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry conventionally means the current directory, which is not searched here.
    if (dir.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Two forks, so the opener belongs to no one here and leaves no zombie; the
// children only call what is safe after a fork in a threaded process.
bool Spawn(const std::filesystem::path& program, const std::string& url) {
  // Built before the fork: allocating in the child could hang on a lock that another thread held.
  const std::string file = program.string();
  char* argv[] = {const_cast<char*>(file.c_str()), const_cast<char*>(url.c_str()), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      // Returns only on failure; _exit then skips the exit handlers and buffers copied from the
      // parent.
      execv(file.c_str(), argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  // The first child exits at once, so this wait is short; a signal can interrupt it, and then it
  // is repeated.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // True means the first fork worked, not that the opener ran.
  return true;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
  // The length 3 keeps the leading NUL in the set. A NUL in the address would cut the argument
  // short.
  if (url.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) return false;
  return StartsWith(url, "https://") || StartsWith(url, "mailto:");
}

std::string UrlForLog(const std::string& url) {
  // Without a '?', find gives npos and the whole link is kept.
  if (StartsWith(url, "mailto:")) return url.substr(0, url.find('?'));
  return url;
}

void DesktopUrlOpener::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Error("OpenURL: refused an address that is neither https nor mailto");
    return;
  }
  const std::filesystem::path program = opener_.empty() ? FindOnPath("xdg-open") : opener_;
  if (!program.empty() && access(program.c_str(), X_OK) == 0 && Spawn(program, url)) {
    engine::Log::Info("OpenURL: handed to " + program.filename().string() + ": " + UrlForLog(url));
    return;
  }
  engine::Log::Info("OpenURL: no desktop opener; the address is " + UrlForLog(url));
}

}  // namespace services
