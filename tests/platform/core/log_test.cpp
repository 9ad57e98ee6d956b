/*
 * Logs through a timed console sink that writes into pipes, and reads the pipes back to see
 * exactly which bytes arrived on which stream. Each test adds the sink, turns the ordinary console
 * off, logs, drains the pipes, then removes the sink and turns the console on again. The sink
 * writes to the pipes' descriptors, so it has to be removed before the pipes close.
 */
#include "platform/core/log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// One end of a pipe that never blocks the reader.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    read = fds[0];
    write = fds[1];
  }
  ~Pipe() {
    ::close(read);
    ::close(write);
  }
  // Whatever has arrived so far, without waiting.
  std::string Available() const {
    std::string out;
    char buffer[4096];
    // With O_NONBLOCK an empty pipe makes read return -1 at once, which ends the loop; without it
    // the test would hang here while the write end is open.
    for (ssize_t n; (n = ::read(read, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    return out;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  // "a\nb" gives "a" and "b<unterminated>", so a line that lost its newline no longer matches the
  // expected ending.
  if (start != text.size()) out.push_back(text.substr(start) + "<unterminated>");
  return out;
}

TEST(TimedConsoleSinkTest, EveryLineArrivesWholeTheMomentItIsWrittenOnItsStream) {
  Pipe out, err;
  const int sink = engine::Log::AddTimedConsoleSink(out.write, err.write);
  engine::Log::SetConsoleEnabled(false);
  engine::Log::Info("first info");
  // Nothing is held back: the line is in the pipe before anything else happens.
  const std::vector<std::string> info = Lines(out.Available());
  ASSERT_EQ(info.size(), 1u);
  // The level fills eight characters before the message: info and four spaces, error and three,
  // warning and one.
  EXPECT_TRUE(info[0].ends_with(" info    first info")) << info[0];
  engine::Log::Error("then an error");
  engine::Log::Warning("and a warning");
  const std::vector<std::string> errors = Lines(err.Available());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(errors[0].ends_with(" error   then an error")) << errors[0];
  EXPECT_TRUE(errors[1].ends_with(" warning and a warning")) << errors[1];
  EXPECT_EQ(out.Available(), "");
  engine::Log::RemoveSink(sink);
  engine::Log::SetConsoleEnabled(true);
}

TEST(TimedConsoleSinkTest, LinesFromSeveralThreadsNeverMix) {
  Pipe out, err;
  const int sink = engine::Log::AddTimedConsoleSink(out.write, err.write);
  engine::Log::SetConsoleEnabled(false);
  const std::string a(300, 'a'), b(300, 'b');
  std::string received;
  {
    std::thread ta([&] {
      for (int i = 0; i < 40; ++i) engine::Log::Info(a);
    });
    std::thread tb([&] {
      for (int i = 0; i < 40; ++i) engine::Log::Info(b);
    });
    ta.join();
    tb.join();
  }
  // Nothing drains the pipe while the threads write, so all 80 lines, a little over 24,000 bytes,
  // have to fit in its buffer. More or longer lines could fill it, and a non-blocking write would
  // then fail.
  received = out.Available();
  engine::Log::RemoveSink(sink);
  engine::Log::SetConsoleEnabled(true);
  const std::vector<std::string> lines = Lines(received);
  ASSERT_EQ(lines.size(), 80u);
  for (const std::string& line : lines)
    EXPECT_TRUE(line.ends_with(" info    " + a) || line.ends_with(" info    " + b)) << line;
}

}  // namespace
