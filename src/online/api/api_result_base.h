#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json.h"

// The envelope of every game-server reply: "status" ("0" is success), "msg",
// "msg_params" and "data", an object or an array.
class APIResultBase {
 public:
  virtual ~APIResultBase() = default;

  std::string status;
  std::string msg;
  std::string data;  // the JSON text of "data"
  std::string msg_params;
  std::optional<json::Value> dataResponse;  // "data" when it is an object
  std::optional<json::Value> dataJArray;    // "data" when it is an array

  // Reads the envelope; anything wrong is logged and what was read so far
  // stays (a reply without "status" is no success).
  virtual APIResultBase* Parse(std::string_view json);
  bool IsSucessRequest() const { return !status.empty() && status == "0"; }

  // The reply class of the protocol, parsed from `json`: the two logins,
  // "user_sync_data", "utc", "email_user_get" and "email_user_check_has_mail"
  // have their own; every other protocol gets a plain envelope.
  static std::shared_ptr<APIResultBase> _Parse(std::string_view json, std::string_view protocol);
};

// Reads the typed keys of a reply's "data" object in order: the first value
// of the wrong kind is logged and stops the reading, so the fields before it
// keep their values and those after it their defaults. An int takes a JSON
// integer within range or a text of a whole decimal number; a text takes a
// JSON text, or a number or truth value as its JSON text; null leaves a text
// at its default and is the wrong kind for an int.
class APIReplyReader {
 public:
  APIReplyReader(const std::optional<json::Value>& data, std::string_view reply);
  APIReplyReader& Int(const char* key, int& field);
  APIReplyReader& Text(const char* key, std::string& field);
  APIReplyReader& Text(const char* key, std::optional<std::string>& field);
  bool stopped() const { return stopped_; }

 private:
  const json::Value* Find(const char* key);
  void Stop(const char* key, const json::Value& value, const char* kind);

  const json::Value* data_ = nullptr;
  std::string reply_;
  bool stopped_ = false;
};
