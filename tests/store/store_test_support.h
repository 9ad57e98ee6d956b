#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "online/analytics/firebase_controller.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/popup_test_support.h"
#include "screens/rewards/ui_game_reward.h"
#include "store/iap/iap_manager.h"

namespace store_test {

// The built-in tables, hotel 1 at level 3, analytics ready (so events are
// recorded), the fakes of the product catalogue and the purchase gateway,
// and an empty log.
class StoreTest : public popup_test::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    SetUpRun();
  }
  // A fresh run for a table row: engine, store, fakes, tables and analytics.
  void NewRun() {
    RestartRun();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    fakes() = services::InstallFakeServices();
    SetUpRun();
  }
  void SetUpRun() {
    TableManager::Instance()->LoadLocalConfig();
    DataManager::Get()->GetDataHotel(1)->SetLevel(3);
    FirebaseController::Instance();
    Step();
    fakes().analytics->CompleteDependencyCheck(services::DependencyStatus::Available);
    log().Clear();
  }

  // The catalogue lists every product the store asked for, in `currency`.
  void ReadyCatalogue(const std::string& currency = "USD") {
    IAPManager::Instance();
    fakes().productCatalogue->MakeReady(currency);
  }
  services::FakePurchaseGateway& gateway() { return *fakes().purchases; }

  static int Gems() { return DataManager::Get()->currency.Gems(); }
  static void SetGems(int n) { DataManager::Get()->currency.SetGems(n); }
  static int Packs() { return DataManager::Get()->currency.TotalBuyIAP(); }

  // Names of the analytics events sent so far that start with `prefix`.
  std::vector<std::string> Events(std::string_view prefix = "") {
    std::vector<std::string> names;
    for (const auto& e : fakes().analytics->events())
      if (e.name.rfind(prefix, 0) == 0) names.push_back(e.name);
    return names;
  }
  // The text value of parameter `name` of every event that has it.
  std::vector<std::string> Parameter(std::string_view name) {
    std::vector<std::string> values;
    for (const auto& e : fakes().analytics->events()) {
      if (!e.parameters) continue;
      for (const auto& p : *e.parameters)
        if (p.name == name && std::holds_alternative<std::string>(p.value))
          values.push_back(std::get<std::string>(p.value));
    }
    return values;
  }

  // The reward boxes on screen.
  static std::vector<UIGameReward*> RewardBoxes() { return engine::FindObjectsOfType<UIGameReward>(); }

  UIPopup* Entry(const std::string& key) {
    auto it = popups().uiPool.find(key);
    return it == popups().uiPool.end() ? nullptr : it->second.get();
  }
};

}  // namespace store_test
