#pragma once

#include "foundation/data/data_manager.h"
#include "foundation/data/preferences_manager.h"
#include "online/analytics/firebase_controller.h"
#include "screens/downloads/download_data.h"
#include "store/ads/all_ads_manager.h"
#include "support/engine_fixture.h"

// An engine test with the analytics facade's neighbours at hand.
class FirebaseTest : public testing_support::EngineTest {
 protected:
  static void MarkPlayedBefore() { DataManager::Get()->GetDataHotel(1)->SetLevel(3); }
  services::FakeAnalyticsService& analytics() { return *fakes().analytics; }
  FirebaseController* facade() { return FirebaseController::Instance(); }
  int contentChecks() { return DownloadData::Instance()->checkCalls; }
  int mediationType() { return ExternalModules::AllAdsManager::Instance()->MediationType; }
  double now() { return eng().time().realtimeSinceStartup; }

  // A facade whose service is set up and ready.
  FirebaseController* ReadyFacade() {
    MarkPlayedBefore();
    FirebaseController* f = facade();
    Step();  // Start: set-up begins
    analytics().CompleteDependencyCheck(services::DependencyStatus::Available);
    return f;
  }
};
