#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// The built local content server (`tool`) on a free loopback port, ended
// with the object. port() is 0 when it did not start.
class ContentServerProcess {
 public:
  explicit ContentServerProcess(const std::string& tool) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args = {tool, "--port", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
    char line[512];
    // "serving <root> on http://127.0.0.1:<port>"
    if (out_ && std::fgets(line, sizeof line, out_)) {
      const std::string text(line);
      const size_t colon = text.rfind(':');
      if (colon != std::string::npos) port_ = std::atoi(text.c_str() + colon + 1);
    }
  }
  ~ContentServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
  }
  ContentServerProcess(const ContentServerProcess&) = delete;
  ContentServerProcess& operator=(const ContentServerProcess&) = delete;

  int port() const { return port_; }
  // `url` of the tables' default address (port 8765) moved to this server's port.
  std::string OnPort(const std::string& url) const {
    const std::string from = ":8765/";
    const size_t at = url.find(from);
    return at == std::string::npos
               ? url
               : url.substr(0, at) + ":" + std::to_string(port_) + "/" + url.substr(at + from.size());
  }

 private:
  pid_t pid_ = 0;
  FILE* out_ = nullptr;
  int port_ = 0;
};

}  // namespace testing_support
