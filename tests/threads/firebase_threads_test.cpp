// Real worker threads against the analytics facade: the service's
// completions arrive on its own thread while the main thread runs frames.
// Built and run under ThreadSanitizer as well (the tsan check of tests/).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "foundation/data/data_manager.h"
#include "online/analytics/firebase_controller.h"
#include "platform/services/analytics/desktop_analytics_service.h"
#include "platform/services/services.h"
#include "screens/downloads/download_data.h"
#include "store/ads/all_ads_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

class FirebaseThreadsTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir dir;
  std::shared_ptr<services::DesktopAnalyticsService> service;

  void SetUp() override {
    auto values = dir.Write("remote.json", R"({"config_ads_android":{"mediation_type":3},"api_config_LIVE":"{}"})");
    service = std::make_shared<services::DesktopAnalyticsService>(
        services::DesktopAnalyticsService::Settings{values, 0.005},
        std::make_shared<services::EventsLog>(dir.path() / "events.jsonl"));
    services::SetAnalytics(service);
  }

  // Frames on the virtual clock while real time passes for the worker.
  bool FramesUntil(const std::function<bool()>& done) {
    auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > bound) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }

  static int MediationType() { return ExternalModules::AllAdsManager::Instance()->MediationType; }
};

TEST_F(FirebaseThreadsTest, StartUpWithAWorkerThreadReachesAdsContentCheckAndTheEventsLog) {
  DataManager::Get()->GetDataHotel(1)->SetLevel(2);
  FirebaseController* facade = FirebaseController::Instance();
  ASSERT_TRUE(FramesUntil([] { return MediationType() == 3; }));
  ASSERT_TRUE(FramesUntil([] { return DownloadData::Instance()->checkCalls == 1; }));
  EXPECT_TRUE(facade->firebaseInitialized());
  AnalyticsParams params{{"level", 4}};
  facade->TrackEvent("GameWin", params);
  std::ifstream in(dir.path() / "events.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_NE(line.find(R"("name":"GameWin","params":{"level":4,"is_test":"0"})"), std::string::npos) << line;
}

TEST_F(FirebaseThreadsTest, CallsEveryFrameWhileTheSetUpCompletesStartOneAttempt) {
  // First run: the calls themselves set the service up, racing its completion.
  FirebaseController* facade = FirebaseController::Instance();
  ASSERT_TRUE(FramesUntil([&] {
    facade->TrackEvent("tick");
    AnalyticsParams p{{"n", 1}};
    facade->TrackEvent("tock", p);
    facade->SetUserProperty("p", "v");
    return MediationType() == 3;
  }));
  // The check comes 0.1 s after the first of its triggers, which may be the
  // fetch itself when the worker is quick: wait for it, then for any second one.
  ASSERT_TRUE(FramesUntil([] { return DownloadData::Instance()->checkCalls >= 1; }));
  RunFor(0.5);
  EXPECT_EQ(DownloadData::Instance()->checkCalls, 1);
}

TEST_F(FirebaseThreadsTest, CompletionsThatOutliveTheEngineTouchOnlyTheirSharedState) {
  DataManager::Get()->GetDataHotel(1)->SetLevel(2);
  FirebaseController::Instance();
  Step();  // Start: the dependency check runs on the worker
  ShutDown();
  // Let the check, the fetch and the activation complete with nothing left to hear them.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  service.reset();
  services::SetAnalytics(nullptr);
}

}  // namespace
