#pragma once

#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Every line goes to every sink; the default sink writes to
// the standard streams. Tests add a capturing sink to read exact lines.
// The console sinks write each line whole with one system call, unbuffered,
// so piped output arrives at once, in order across the two streams, and is
// not lost when the process is killed.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  // The console sink can be silenced (benchmarks, noisy tests).
  static void SetConsoleEnabled(bool enabled);
  // A sink writing every line as "<seconds> <level> <text>", the seconds
  // since this call, or what `now` reads when given (a virtual clock's game
  // time): information to `outFd`, warnings and errors to `errFd`. Returns
  // its token.
  static int AddTimedConsoleSink(int outFd = 1, int errFd = 2, std::function<double()> now = nullptr);

 private:
  struct Entry {
    int token;
    Sink sink;
  };
  static std::shared_mutex& Mutex();
  static std::vector<Entry>& Sinks();
};

// Collects the lines written while it lives. Lines from any thread are kept.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit LogCapture(bool silenceConsole = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  std::vector<std::string> Texts(LogLevel level) const;
  std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
  // Lines of any level containing `fragment`.
  int Count(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
  void Clear();

 private:
  int token_;
  bool silenced_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace engine
