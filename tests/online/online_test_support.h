#pragma once

#include <string>
#include <vector>

#include "foundation/events/event_manager.h"
#include "online/api/api_constants.h"
#include "platform/core/application.h"
#include "platform/json/json.h"
#include "platform/net/url_form.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/services/fake_services.h"
#include "platform/services/form_post/form_post_transport.h"
#include "support/engine_fixture.h"

namespace online_test {

// A game-server reply envelope.
inline std::string Envelope(const std::string& status, const json::Value& data) {
  json::Value e = json::Value::object();
  e["status"] = status;
  e["msg"] = "";
  e["data"] = data;
  return e.dump();
}
inline std::string Ok(const json::Value& data = json::Value::object()) { return Envelope("0", data); }
inline std::string Refused(const json::Value& data = json::Value::object()) { return Envelope("1", data); }

// Counts the bus records of one type fired while it lives.
template <class T>
class EventCounter {
 public:
  EventCounter() {
    EventManager::Subscribe<T>(engine::AnyRef(this),
                               engine::Action<const T&>::Keyed(this, [this](const T& e) { events.push_back(e); }));
  }
  ~EventCounter() { EventManager::Unsubscribe<T>(engine::Action<const T&>::Keyed(this, nullptr)); }
  std::vector<T> events;
};

// An engine test whose game-server traffic goes to the fake road: posts are
// recorded and wait for the test's answer. The device's identifier is fixed.
class OnlineTest : public testing_support::EngineTest {
 protected:
  OnlineTest() : services_(fakes()), previousDeviceId_(engine::Application::deviceUniqueIdentifier()) {
    engine::Application::SetDeviceUniqueIdentifier("device-under-test");
  }
  ~OnlineTest() override { engine::Application::SetDeviceUniqueIdentifier(previousDeviceId_); }

  // A new engine run with fresh fakes; a fresh store unless `keepStore`
  // (the same device started again).
  void NewRun(bool keepStore = false) {
    auto next = std::make_unique<engine::MemoryPreferenceStore>();
    if (keepStore)
      if (auto* kept = dynamic_cast<engine::MemoryPreferenceStore*>(&engine::Preferences::Current()))
        for (const auto& [key, value] : kept->values()) next->Set(key, value);
    Restart();
    engine::Preferences::Use(std::move(next));
    services_ = services::InstallFakeServices();
  }
  services::FakeServices& run() { return services_; }
  services::FakeFormPostTransport& server() { return *services_.formPost; }
  // The protocol of post `i` (the last path segment of its address).
  std::string Protocol(size_t i) {
    const std::string& url = server().posts().at(i).url;
    return url.substr(url.rfind('/') + 1);
  }
  std::vector<std::string> Protocols() {
    std::vector<std::string> out;
    for (size_t i = 0; i < server().posts().size(); ++i) out.push_back(Protocol(i));
    return out;
  }
  // The fields of post `i`, in order.
  std::vector<std::pair<std::string, std::string>> Fields(size_t i) {
    return net::UrlEncodedForm::Decode(server().posts().at(i).body);
  }
  std::string Field(size_t i, const std::string& name) {
    for (const auto& [k, v] : Fields(i))
      if (k == name) return v;
    return "<absent>";
  }
  // Answers the oldest waiting post of `protocol` and runs the frame that delivers it.
  void Answer(const std::string& protocol, services::FormPostReply reply) {
    ASSERT_TRUE(server().Answer("/" + protocol, std::move(reply))) << "no " << protocol << " waiting";
    Step();
  }
  void AnswerOk(const std::string& protocol, const std::string& body) {
    Answer(protocol, services::FakeFormPostTransport::Ok(body));
  }
  void Offline() { services_.reachability->reachability = services::NetworkReachability::NotReachable; }

 private:
  services::FakeServices services_;
  std::string previousDeviceId_;
};

}  // namespace online_test
