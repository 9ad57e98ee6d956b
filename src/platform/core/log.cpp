/*
 * Sends each log line to the console and then to the registered sinks, on the calling thread. The
 * built-in console is not in the sink list: a flag and a count of silencers control it, and
 * neither affects sinks, including those from AddTimedConsoleSink. Writers share a lock while
 * sinks run, and adding or removing a sink takes it exclusively, so a sink must not log, add or
 * remove sinks itself. LogCapture is such a sink, tied to an object's lifetime.
 */
#include "platform/core/log.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> gConsoleEnabled{true};
std::atomic<int> gNextToken{1};
// A count rather than a flag, so that overlapping captures keep the console quiet until the last
// silencing one ends.
std::atomic<int> gSilencers{0};

// The whole line in one write: a line never mixes with another thread's.
void WriteLine(int fd, const std::string& line) {
  size_t done = 0;
  // write may accept only part of the line, so the loop sends the remainder.
  while (done < line.size()) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a closed stream: nothing to tell anyone
    done += static_cast<size_t>(n);
  }
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    default:
      return "info";
  }
}
}  // namespace

std::shared_mutex& Log::Mutex() {
  // Created on first use, so logging also works from the initialisers of other static objects.
  static std::shared_mutex m;
  return m;
}

std::vector<Log::Entry>& Log::Sinks() {
  static std::vector<Entry> sinks;
  return sinks;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  if (gConsoleEnabled.load() && gSilencers.load() == 0) {
    std::string line = level == LogLevel::Info ? "" : std::string(LevelName(level)) + ": ";
    line.append(message);
    line += '\n';
    WriteLine(level == LogLevel::Info ? STDOUT_FILENO : STDERR_FILENO, line);
  }
  // Sinks run under the shared lock, so a sink cannot be removed (and its
  // owner destroyed) while another thread is still writing to it.
  std::shared_lock<std::shared_mutex> lock(Mutex());
  for (const Entry& e : Sinks()) e.sink(level, message);
}

int Log::AddSink(Sink sink) {
  std::unique_lock<std::shared_mutex> lock(Mutex());
  int token = gNextToken++;
  Sinks().push_back({token, std::move(sink)});
  return token;
}

// Waits for running writes to finish; once it returns, the sink is no longer called. An unknown
// token removes nothing.
void Log::RemoveSink(int token) {
  std::unique_lock<std::shared_mutex> lock(Mutex());
  auto& sinks = Sinks();
  std::erase_if(sinks, [token](const Entry& e) { return e.token == token; });
}

void Log::SetConsoleEnabled(bool enabled) { gConsoleEnabled = enabled; }

int Log::AddTimedConsoleSink(int outFd, int errFd, std::function<double()> now) {
  const auto start = std::chrono::steady_clock::now();
  return AddSink([start, outFd, errFd, now = std::move(now)](LogLevel level, std::string_view message) {
    const double t = now ? now() : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char head[32];
    // At 12.5 seconds a warning starts with "   12.500 warning "; the padding keeps the texts
    // aligned.
    std::snprintf(head, sizeof head, "%9.3f %-7s ", t, LevelName(level));
    std::string line = head;
    line.append(message);
    line += '\n';
    WriteLine(level == LogLevel::Info ? outFd : errFd, line);
  });
}

LogCapture::LogCapture(bool silenceConsole) : silenced_(silenceConsole) {
  if (silenced_) ++gSilencers;
  token_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    // Needed besides the log's own lock, which is shared and lets several threads run this sink at
    // once.
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  // Removal comes first: it waits out any thread still inside the sink, which uses this object's
  // mutex and lines.
  Log::RemoveSink(token_);
  if (silenced_) --gSilencers;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const Line& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const Line& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  // Counts matching lines, so a fragment occurring twice in one line adds one.
  return n;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace engine
