#pragma once

#include <string>
#include <variant>
#include <vector>

#include "foundation/data/data_manager.h"
#include "online/analytics/firebase_controller.h"
#include "screens/popups/popup_test_support.h"
#include "store/ads/all_ads_manager.h"

namespace popup_test {

// Popups whose claim offers a doubled reward: analytics ready (so the
// credits are recorded) and the ad layer on the mediation network, with a
// video ready when first asked.
class VideoOfferTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    DataManager::Get()->GetDataHotel(1)->SetLevel(3);
    FirebaseController::Instance();
    Step();
    fakes().analytics->CompleteDependencyCheck(services::DependencyStatus::Available);
    ExternalModules::AllAdsManager::Instance()->DoStart();
    fakes().mediationAds->rewardedAvailable = true;
  }
  // The video on screen closes, earning the reward or not.
  void CloseVideo(bool rewarded) { fakes().mediationAds->PlayRewarded(rewarded); }
  // The text values of `parameter` in the analytics events so far, in order
  // ("change_type": one per credit).
  std::vector<std::string> Texts(const std::string& parameter) {
    std::vector<std::string> texts;
    for (const auto& e : fakes().analytics->events()) {
      if (!e.parameters) continue;
      for (const auto& p : *e.parameters)
        if (p.name == parameter && std::holds_alternative<std::string>(p.value))
          texts.push_back(std::get<std::string>(p.value));
    }
    return texts;
  }
  int EventCount(const std::string& name) {
    int n = 0;
    for (const auto& e : fakes().analytics->events()) n += e.name == name ? 1 : 0;
    return n;
  }
};

}  // namespace popup_test
