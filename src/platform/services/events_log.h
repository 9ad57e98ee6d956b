#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/json/json.h"

namespace services {

// The record of what the game reported to outside services, one JSON object
// per line, so that a person can read what a run sent. The desktop stand-ins
// append to it; nothing reads it back. Tokens, keys and addresses are never
// written here.
class EventsLog {
 public:
  // The file of the persistent data folder that the stand-ins write to.
  static constexpr const char* kFileName = "events.jsonl";

  // Writes to `file`; an empty path means the persistent data folder's
  // events file, resolved at each write (tests move that folder).
  explicit EventsLog(std::filesystem::path file = {});

  // Appends `record` with a leading "time" (device UTC, ISO 8601) and
  // "service" entry. A file that cannot be written costs one log line.
  void Append(const std::string& service, const json::Value& record);

  std::filesystem::path path() const;

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
  bool reportedFailure_ = false;
};

}  // namespace services
