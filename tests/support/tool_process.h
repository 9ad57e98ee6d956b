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

// A built tool running in the background for the length of a test (no
// shell); its standard output is read line by line. Ended with SIGTERM.
class ToolProcess {
 public:
  explicit ToolProcess(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return;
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
  }
  ~ToolProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
  }
  ToolProcess(const ToolProcess&) = delete;
  ToolProcess& operator=(const ToolProcess&) = delete;

  // The next line written; "" once the output ended.
  std::string NextLine() {
    char line[4096];
    return out_ && std::fgets(line, sizeof line, out_) ? std::string(line) : std::string();
  }

 private:
  pid_t pid_ = 0;
  FILE* out_ = nullptr;
};

// The port of the loopback address in `line` ("... http://127.0.0.1:8765 ..."); 0 without one.
inline int LoopbackPortIn(const std::string& line) {
  const std::string host = "127.0.0.1:";
  const size_t at = line.find(host);
  return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + host.size());
}

}  // namespace testing_support
