#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"

namespace testing_support {

// Every log line written while it lives, with the time of the clock it
// follows (lines from worker threads too): what a whole-game test reads to
// say when something happened.
class TimedLog {
 public:
  struct Line {
    double time;
    std::string text;
  };

  explicit TimedLog(std::shared_ptr<const engine::IClock> clock = nullptr);
  ~TimedLog();
  TimedLog(const TimedLog&) = delete;
  TimedLog& operator=(const TimedLog&) = delete;

  // Reads the time from `clock` from now on (a fresh run's clock); lines
  // without a clock read 0.
  void Follow(std::shared_ptr<const engine::IClock> clock);
  void Clear();

  std::vector<Line> Lines() const;
  // The time of the first line holding `fragment`; -1 when there is none.
  double TimeOf(std::string_view fragment) const;
  // The lines that start with `prefix`, without it, and without the lines
  // that also hold `except` (when given).
  std::vector<Line> Starting(std::string_view prefix, std::string_view except = {}) const;
  static std::vector<std::string> Texts(const std::vector<Line>& lines);

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const engine::IClock> clock_;
  std::vector<Line> lines_;
  int sink_ = 0;
};

}  // namespace testing_support
