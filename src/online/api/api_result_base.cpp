/*
 * Turns reply text into typed reply objects. _Parse picks the class by protocol and calls its
 * Parse; the derived ones run APIResultBase::Parse for the envelope and may then read typed fields
 * through an APIReplyReader. Errors in the JSON are logged, not passed on, so the caller gets an
 * object that may be only partly filled.
 */
#include "online/api/api_result_base.h"

#include <charconv>
#include <limits>

#include "foundation/utils/log_manager.h"
#include "online/api/api_login_result.h"
#include "online/api/api_mail_results.h"
#include "online/api/api_push_data_result.h"
#include "online/api/api_tester_device_result.h"

namespace {

// A scalar as text: a JSON text's content, anything else as its JSON text.
std::string ScalarText(const json::Value& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

APIResultBase* APIResultBase::Parse(std::string_view json) {
  try {
    const json::Value root = json::Parse(json);
    if (!root.is_object()) throw json::JsonError("the reply is not a JSON object");
    if (auto it = root.find("status"); it != root.end()) status = ScalarText(*it);
    // A "data" of null or of a plain value throws below, after status was kept: a reply with
    // status "0" and null data still counts as success, but its msg and msg_params stay empty.
    if (auto it = root.find("data"); it != root.end()) {
      data = ScalarText(*it);
      if (it->is_object())
        dataResponse = *it;
      else if (it->is_array())
        dataJArray = *it;
      else
        throw json::JsonError("\"data\" is neither an object nor an array");
    }
    if (auto it = root.find("msg"); it != root.end()) msg = ScalarText(*it);
    if (auto it = root.find("msg_params"); it != root.end()) msg_params = ScalarText(*it);
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("APIResultBase Parse : {0}", e.what());
  }
  return this;
}

std::shared_ptr<APIResultBase> APIResultBase::_Parse(std::string_view json, std::string_view protocol) {
  std::shared_ptr<APIResultBase> reply;
  if (protocol == "user_login_by_device_id" || protocol == "user_login_by_cloud_username")
    reply = std::make_shared<APILoginResult>();
  else if (protocol == "user_sync_data")
    reply = std::make_shared<APIPushDataResult>();
  else if (protocol == "utc")
    reply = std::make_shared<APITesterDeviceResult>();
  else if (protocol == "email_user_get")
    reply = std::make_shared<APIGetListEmailResult>();
  else if (protocol == "email_user_check_has_mail")
    reply = std::make_shared<APIHasMailResult>();
  else
    reply = std::make_shared<APIResultBase>();
  reply->Parse(json);
  return reply;
}

// data_ points into the caller's optional, so the reader must not outlive it. An absent or
// non-object value gives a null pointer, and the fields then keep their defaults.
APIReplyReader::APIReplyReader(const std::optional<json::Value>& data, std::string_view reply)
    : data_(data && data->is_object() ? &*data : nullptr), reply_(reply) {}

// After Stop each key is reported as absent, which turns the rest of a chained reading into steps
// that do nothing.
const json::Value* APIReplyReader::Find(const char* key) {
  if (stopped_ || !data_) return nullptr;
  auto it = data_->find(key);
  return it == data_->end() ? nullptr : &*it;
}

void APIReplyReader::Stop(const char* key, const json::Value& value, const char* kind) {
  stopped_ = true;
  LogManager::LogErrorFormat("{0} Parse : \"{1}\" is not {2} ({3})", reply_, key, kind, std::string(value.type_name()));
}

APIReplyReader& APIReplyReader::Int(const char* key, int& field) {
  const json::Value* v = Find(key);
  if (!v) return *this;
  if (v->is_number_integer()) {
    // An unsigned value beyond int64_t would wrap: 18446744073709551615 would read as -1 and pass
    // the range test. Held at INT64_MAX, it fails.
    const int64_t n = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                          ? INT64_MAX
                          : v->get<int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
      field = static_cast<int>(n);
      return *this;
    }
  } else if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    int out = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign. "12" gives 12, "12a" stops before end and
    // "3000000000" is out of range, so the last two are refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (!text.empty() && ec == std::errc() && ptr == end) {
      field = out;
      return *this;
    }
  }
  Stop(key, *v, "a whole number");
  return *this;
}

APIReplyReader& APIReplyReader::Text(const char* key, std::string& field) {
  const json::Value* v = Find(key);
  // Null has to leave here, since ScalarText would store it as the word null.
  if (!v || v->is_null()) return *this;
  if (v->is_object() || v->is_array()) {
    Stop(key, *v, "a text");
    return *this;
  }
  field = ScalarText(*v);
  return *this;
}

APIReplyReader& APIReplyReader::Text(const char* key, std::optional<std::string>& field) {
  std::string text = field.value_or("");
  // The other overload does not tell a missing key from an empty text, so presence is noted here:
  // a missing or null key leaves the optional as it was, while "" sets it to an empty text.
  const bool had = Find(key) && !Find(key)->is_null();
  Text(key, text);
  if (had && !stopped_) field = std::move(text);
  return *this;
}
