/*
 * Appends one timed JSON line per record to the events file. The file is opened anew for each
 * record, so a changed persistent data folder takes effect at the next write.
 */
#include "platform/services/events_log.h"

#include <cstdio>
#include <fstream>

#include "platform/core/log.h"
#include "platform/engine/clock.h"
#include "platform/json/writer.h"
#include "platform/resources/paths.h"

namespace services {

namespace {
std::string IsoUtcNow() {
  engine::DateTime now = engine::DeviceClock::UtcNow();
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second(), now.Millisecond());
  return text;
}
}  // namespace

EventsLog::EventsLog(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path EventsLog::path() const {
  return file_.empty() ? engine::Paths::PersistentDataPath() / kFileName : file_;
}

void EventsLog::Append(const std::string& service, const json::Value& record) {
  json::Value line = json::Value::object();
  line["time"] = IsoUtcNow();
  line["service"] = service;
  // Copied after the two entries above, so a record with its own "time" or "service" key replaces
  // them.
  for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
  json::Writer writer;
  writer.Raw(line);

  // Keeps lines from different threads whole and guards the failure flag.
  std::lock_guard<std::mutex> lock(mutex_);
  std::filesystem::path file = path();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (out) out << writer.text() << '\n';
  if (!out) {
    // Logs the first failure of a run of failures; a successful write rearms the message.
    if (!reportedFailure_) engine::Log::Error("Events log cannot be written: " + file.string());
    reportedFailure_ = true;
    return;
  }
  reportedFailure_ = false;
}

}  // namespace services
