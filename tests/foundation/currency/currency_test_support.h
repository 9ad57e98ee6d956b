#pragma once

#include <string>
#include <variant>
#include <vector>

#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "online/analytics/firebase_test_support.h"

namespace currency_test {

// Hears the balance events and notes each with the number of analytics
// events sent since `base` ("Gem@0": before the operation's analytics event).
struct BusRecorder : engine::Component {
  services::FakeAnalyticsService* analytics = nullptr;
  size_t base = 0;
  std::vector<std::string> heard;
  void Note(const char* name) {
    heard.push_back(std::string(name) + "@" + std::to_string(analytics->events().size() - base));
  }
  void OnGem(const GemChangeEvent&) { Note("Gem"); }
  void OnCoin(const CoinChangeEvent&) { Note("Coin"); }
  void OnBoost(const BoostChangeEvent&) { Note("Boost"); }
  void OnHeart(const HeartChangeEvent&) { Note("Heart"); }
  void OnUnlimit(const UnLimitHeartEvent&) { Note("Unlimit"); }
  void OnMap(const OnMapChangeEvent& e) {
    Note("Map");
    heard.back() += "{" + std::to_string(e.hotelId) + "," + std::to_string(e.regionId) + "}";
  }
};

// A ready analytics service, the data manager started, and a bus recorder.
class CurrencyTest : public FirebaseTest {
 protected:
  CurrencyTest() {
    ReadyFacade();
    DataManager::Get();
    Step();
    recorder_ = eng().CreateObject("recorder")->AddComponent<BusRecorder>();
    recorder_->analytics = &analytics();
    EventManager::Subscribe(recorder_, &BusRecorder::OnGem);
    EventManager::Subscribe(recorder_, &BusRecorder::OnCoin);
    EventManager::Subscribe(recorder_, &BusRecorder::OnBoost);
    EventManager::Subscribe(recorder_, &BusRecorder::OnHeart);
    EventManager::Subscribe(recorder_, &BusRecorder::OnUnlimit);
    EventManager::Subscribe(recorder_, &BusRecorder::OnMap);
  }
  // Starts a new record of what is heard and sent.
  void Begin() {
    recorder_->heard.clear();
    recorder_->base = sent_ = analytics().events().size();
  }
  std::vector<std::string> Heard() { return recorder_->heard; }
  // The names of the analytics events sent since Begin.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    auto events = analytics().events();
    for (size_t i = sent_; i < events.size(); ++i) out.push_back(events[i].name);
    return out;
  }
  // The parameters of the last analytics event as name=value.
  std::vector<std::string> LastParams() {
    std::vector<std::string> out;
    auto events = analytics().events();
    if (events.empty() || !events.back().parameters) return out;
    for (const auto& p : *events.back().parameters) {
      std::string value;
      if (auto* i = std::get_if<int64_t>(&p.value)) value = std::to_string(*i);
      if (auto* d = std::get_if<double>(&p.value)) value = std::to_string(*d);
      if (auto* s = std::get_if<std::string>(&p.value)) value = "'" + *s + "'";
      out.push_back(p.name + "=" + value);
    }
    return out;
  }

 private:
  BusRecorder* recorder_ = nullptr;
  size_t sent_ = 0;
};

}  // namespace currency_test
