/*
 * Collects log lines through a sink registered for the object's lifetime and stamps each one with
 * the followed clock's time. The sink and the methods that touch the stored lines or the clock
 * share one mutex. The queries take a copy through Lines() and search it with the lock released.
 */
#include "support/timed_log.h"

#include "platform/core/log.h"

namespace testing_support {

TimedLog::TimedLog(std::shared_ptr<const engine::IClock> clock) : clock_(std::move(clock)) {
  // The callback holds a bare this, so the destructor must unregister it.
  sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({clock_ ? clock_->Now() : 0, std::string(text)});
  });
}

TimedLog::~TimedLog() { engine::Log::RemoveSink(sink_); }

void TimedLog::Follow(std::shared_ptr<const engine::IClock> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

void TimedLog::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

std::vector<TimedLog::Line> TimedLog::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

double TimedLog::TimeOf(std::string_view fragment) const {
  for (const Line& l : Lines())
    if (l.text.find(fragment) != std::string::npos) return l.time;
  return -1;
}

std::vector<TimedLog::Line> TimedLog::Starting(std::string_view prefix, std::string_view except) const {
  std::vector<Line> out;
  for (const Line& l : Lines()) {
    // Searching from position 0 matches only at the start: with prefix "ad: ", "ad: shown" is kept
    // as "shown".
    if (l.text.rfind(prefix, 0) != 0) continue;
    if (!except.empty() && l.text.find(except) != std::string::npos) continue;
    out.push_back({l.time, l.text.substr(prefix.size())});
  }
  return out;
}

std::vector<std::string> TimedLog::Texts(const std::vector<Line>& lines) {
  std::vector<std::string> texts;
  for (const Line& l : lines) texts.push_back(l.text);
  return texts;
}

}  // namespace testing_support
