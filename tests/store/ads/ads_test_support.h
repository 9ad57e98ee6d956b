#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/table_manager.h"
#include "online/analytics/firebase_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "screens/audio/audio_manager.h"
#include "screens/bundles/content_bundle_support.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "store/ads/all_ads_manager.h"
#include "support/engine_fixture.h"

namespace ads_test {

using services::AdKind;

// Analytics ready (so the ad events are recorded), hotel 1 at level 5, and
// helpers to read what the ad layer did.
class AdsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { ReadyAnalytics(); }
  void ReadyAnalytics() {
    DataManager::Get()->GetDataHotel(1)->SetLevel(5);
    FirebaseController::Instance();
    Step();
    fakes().analytics->CompleteDependencyCheck(services::DependencyStatus::Available);
  }
  // A fresh run for a table row: engine, store, fakes and analytics.
  void NewRun() {
    Restart();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    fakes() = services::InstallFakeServices();
    ReadyAnalytics();
  }

  static ExternalModules::AllAdsManager& ads() { return *ExternalModules::AllAdsManager::Instance(); }
  static void UseConfig(const std::string& json) {
    TableManager::Instance()->tableAds.adsConfig = *JsonUtils::DeserializeObject<AdsConfig>(json);
  }
  // The configuration, then the ad layer started with it and its network up.
  void StartAds(const std::string& json) {
    UseConfig(json);
    ads().DoStart();
    Step();
  }
  static int Counter(const std::string& place) { return PreferencesManager::GetInt("AdPlace_" + place, 0); }

  // The places of the events of that name, in order.
  std::vector<std::string> Places(std::string_view eventName) {
    std::vector<std::string> places;
    for (const auto& e : fakes().analytics->events()) {
      if (e.name != eventName || !e.parameters) continue;
      for (const auto& p : *e.parameters)
        if (p.name == "place") places.push_back(std::get<std::string>(p.value));
    }
    return places;
  }
  // Names of the ad events sent so far (those starting with `prefix`).
  std::vector<std::string> AdEvents(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& e : fakes().analytics->events())
      if (e.name.rfind(prefix, 0) == 0) names.push_back(e.name);
    return names;
  }
  std::vector<std::string> Tokens() {
    std::vector<std::string> tokens;
    for (const auto& e : fakes().attribution->events) tokens.push_back(e.token);
    return tokens;
  }
  static bool BusyIndicatorOpen() {
    return PopupManager::Instance()->IsActivePopup(UIConstants::UILoadIndicator + "Ads");
  }

  // A sound that plays through the audio manager, to watch the ads pause it.
  static engine::AudioSource* PlayingMusic() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Bg_Map";
    clip->length = 600;
    ContentBundleSupport::cacheAudio.get()[clip->name] = clip;
    AudioManager::Instance()->PlayAudio(clip->name);
    return AudioManager::Instance()->dicAudioPlay[clip->name].get();
  }

  // Records what a rewarded request heard.
  struct Heard {
    std::vector<bool> finished;
    std::vector<bool> canShow;
    ExternalModules::AllAdsManager::RewardedDone OnFinish() {
      return [this](bool rewarded) { finished.push_back(rewarded); };
    }
    ExternalModules::AllAdsManager::CanShow CanShow() {
      return [this](bool can) { canShow.push_back(can); };
    }
  };
  bool AskVideo(Heard& heard, const std::string& place = "GameWinX2") {
    return ads().ShowRewardedVideo(heard.OnFinish(), place, heard.CanShow());
  }
};

}  // namespace ads_test
