/*
 * Checks when the facade sets up the analytics service, when the content check runs and when the
 * ad layer starts. The fake service completes nothing by itself, so each test delivers the
 * dependency check, the fetch and sometimes the activation at a chosen moment. A completion only
 * leaves a flag, and the next frame on the main thread does the follow-up, which is why a Step
 * comes between a completion and its visible effect. The number of content checks and the
 * mediation type serve as the signs of what has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "online/analytics/firebase_test_support.h"

namespace {

using services::DependencyStatus;
using services::FetchStatus;

// 3 differs from the default type of 1, so seeing it means that the ad layer started with this
// value.
constexpr const char* kAdsValue = R"({"mediation_type":3})";

// One completion of the fake service and the time in seconds at which it is delivered.
struct Action {
  double at;
  std::function<void(services::FakeAnalyticsService&)> run;
};
Action Dependency(double at, DependencyStatus s) {
  return {at, [s](services::FakeAnalyticsService& a) { a.CompleteDependencyCheck(s); }};
}
Action Fetch(double at, FetchStatus s) {
  return {at, [s](services::FakeAnalyticsService& a) { a.CompleteFetch(s); }};
}

struct Row {
  const char* name;
  bool online;
  bool firstRun;
  bool checkCannotStart;
  bool serviceHoldsAds;  // the service has an active ad value before any fetch
  std::vector<Action> script;
  double checkAt;               // when the content check starts
  std::optional<double> adsAt;  // when the ad layer starts; nothing: never
  int dependencyChecks;         // set-up attempts made by the start
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of its raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class FirebaseStartTest : public FirebaseTest, public ::testing::WithParamInterface<Row> {};

// One run of 12 s on the virtual clock: the script's completions arrive at
// their times; the first content check and the ad start are timed.
TEST_P(FirebaseStartTest, Timeline) {
  const Row& row = GetParam();
  fakes().reachability->reachability = row.online ? services::NetworkReachability::ReachableViaLocalAreaNetwork
                                                  : services::NetworkReachability::NotReachable;
  // On a first run the facade leaves the service alone at start, so every other row has to be
  // marked as played before.
  if (!row.firstRun) MarkPlayedBefore();
  analytics().failToStartCheck = row.checkCannotStart;
  // A fetched value becomes readable only after a successful fetch, while an active one is there
  // from the start. Rows with an active value and no ad start show that holding it is not enough.
  analytics().SetFetchedValue("config_ads_android", kAdsValue);
  if (row.serviceHoldsAds) analytics().SetActiveValue("config_ads_android", kAdsValue);

  facade();
  std::optional<double> checkAt, adsAt;
  // Position in the script. The loop stops at the first entry that is not yet due, so entries must
  // be in order of time; the tiny margin there absorbs rounding in the summed frame times.
  size_t next = 0;
  while (now() < 12) {
    Step();
    // Both signs are read before this frame's completions are delivered, so an effect is noted one
    // frame after its cause. The tolerance of 0.05 s below allows for that.
    if (!checkAt && contentChecks() > 0) checkAt = now();
    if (!adsAt && mediationType() == 3) adsAt = now();
    while (next < row.script.size() && row.script[next].at <= now() + 1e-9) row.script[next++].run(analytics());
  }

  ASSERT_TRUE(checkAt.has_value());
  EXPECT_NEAR(*checkAt, row.checkAt, 0.05) << "content check";
  EXPECT_EQ(contentChecks(), 1) << "the content check runs once per run";
  EXPECT_EQ(adsAt.has_value(), row.adsAt.has_value()) << "ad start";
  // The comparison above does not end the test when it fails, so both values are checked before
  // they are read.
  if (adsAt && row.adsAt) {
    EXPECT_NEAR(*adsAt, *row.adsAt, 0.05) << "ad start";
  }
  EXPECT_EQ(analytics().dependencyChecks(), row.dependencyChecks);
  EXPECT_TRUE(facade()->isCallDownloadData);
}

// The content check follows 0.1 s after the start's outcome is known: a fetch that ends at 2 s
// gives 2.1, even if it failed. Without an end it falls back after 5 s, giving 5.1, and a fetch
// that succeeds at 8 s still starts the ads then. A first run or an offline one waits for nothing
// and checks at 0.1.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirebaseStartTest,
    ::testing::Values(Row{"fetch done at 2 s",
                          true,
                          false,
                          false,
                          false,
                          {Dependency(0.5, DependencyStatus::Available), Fetch(2, FetchStatus::Success)},
                          2.1,
                          2.0,
                          1},
                      Row{"fetch done at 8 s",
                          true,
                          false,
                          false,
                          false,
                          {Dependency(0.5, DependencyStatus::Available), Fetch(8, FetchStatus::Success)},
                          5.1,
                          8.0,
                          1},
                      Row{"fetch failed at 2 s",
                          true,
                          false,
                          false,
                          true,
                          {Dependency(0.5, DependencyStatus::Available), Fetch(2, FetchStatus::Failure)},
                          2.1,
                          std::nullopt,
                          1},
                      Row{"fetch still pending at 2 s",
                          true,
                          false,
                          false,
                          true,
                          {Dependency(0.5, DependencyStatus::Available), Fetch(2, FetchStatus::Pending)},
                          2.1,
                          std::nullopt,
                          1},
                      Row{"fetch never completes",
                          true,
                          false,
                          false,
                          true,
                          {Dependency(0.5, DependencyStatus::Available)},
                          5.1,
                          std::nullopt,
                          1},
                      Row{"service unavailable at 1 s",
                          true,
                          false,
                          false,
                          true,
                          {Dependency(1, DependencyStatus::UnavailableMissing)},
                          1.1,
                          1.0,
                          1},
                      Row{"the check cannot start", true, false, true, true, {}, 0.1, 0.0, 0},
                      Row{"first run", true, true, false, true, {}, 0.1, std::nullopt, 0},
                      Row{"offline", false, false, false, true, {}, 0.1, std::nullopt, 0}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name = info.param.name;
      // Test names may hold only letters, digits and underscores, so "fetch done at 2 s" becomes
      // "fetch_done_at_2_s". The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(FirebaseTest, FirstRunOnlineLosesTheFirstEventAndStartsAdsOnceItsSetUpFetched) {
  analytics().SetFetchedValue("config_ads_android", kAdsValue);
  facade();
  RunFor(1);
  EXPECT_EQ(analytics().dependencyChecks(), 0);  // nothing set up at start

  AnalyticsParams params{{"level", 3}};
  // The first event is what starts the set-up on a first run; it is not kept for later.
  facade()->TrackEvent("ClickPlayLevel", params);
  EXPECT_TRUE(params.contains("is_test"));  // added although the event is lost
  EXPECT_EQ(analytics().dependencyChecks(), 1);
  EXPECT_TRUE(facade()->firebaseIniting());
  facade()->TrackEvent("BackMap");  // an attempt is running: no second one
  EXPECT_EQ(analytics().dependencyChecks(), 1);

  analytics().CompleteDependencyCheck(services::DependencyStatus::Available);
  EXPECT_TRUE(facade()->firebaseInitialized());
  EXPECT_FALSE(facade()->firebaseIniting());
  EXPECT_EQ(analytics().lastCacheExpiration(), 0);  // always from the server
  analytics().CompleteFetch(FetchStatus::Success);
  Step();
  EXPECT_EQ(mediationType(), 3);
  // Both events came before the service was ready, and neither is sent afterwards.
  EXPECT_TRUE(analytics().events().empty());
  RunFor(1);
  EXPECT_EQ(contentChecks(), 1);  // the start's own check, no second one
}

TEST_F(FirebaseTest, WhileUnavailableEveryCallStartsAnAttemptAndEachRunsTheSuccessFollowUp) {
  facade();  // first run: nothing at start
  RunFor(0.5);
  // An unavailable service never gets to a fetch, so the follow-up reads whatever value is active
  // at that moment.
  analytics().SetActiveValue("config_ads_android", kAdsValue);
  facade()->TrackEvent("a");
  analytics().CompleteDependencyCheck(services::DependencyStatus::UnavailableDisabled);
  Step();
  EXPECT_EQ(mediationType(), 3);
  EXPECT_FALSE(facade()->triggerFetchedData);  // destroyed once handled

  // A new type makes the second start of the ad layer distinguishable from the first.
  analytics().SetActiveValue("config_ads_android", R"({"mediation_type":5})");
  facade()->SetUserProperty("p", "v");
  EXPECT_EQ(analytics().dependencyChecks(), 2);
  EXPECT_TRUE(facade()->triggerFetchedData);  // a fresh trigger for the new attempt
  analytics().CompleteDependencyCheck(services::DependencyStatus::UnavailableOther);
  Step();
  EXPECT_EQ(mediationType(), 5);  // the ad layer started again with the new configuration
  EXPECT_EQ(facade()->dependencyStatus(), services::DependencyStatus::UnavailableOther);
  // Time enough for another content check to appear if the second attempt had asked for one.
  RunFor(1);
  EXPECT_EQ(contentChecks(), 1);
  EXPECT_TRUE(analytics().userProperties().empty());
}

TEST_F(FirebaseTest, WorkerCompletionsAreHandedOverOnTheMainThreadAtTheNextFrame) {
  MarkPlayedBefore();
  analytics().SetFetchedValue("config_ads_android", kAdsValue);
  facade();
  Step();
  std::thread worker([this] {
    analytics().CompleteDependencyCheck(services::DependencyStatus::Available);
    analytics().CompleteFetch(FetchStatus::Success);
  });
  // Joined before anything is checked, so the flags are final and no frame has run since they were
  // set.
  worker.join();
  EXPECT_TRUE(facade()->triggerInitFirebase->flag()->isMyFirebaseInitFinish.load());
  EXPECT_TRUE(analytics().collectionEnabled());
  EXPECT_EQ(facade()->appInstance(), 7u);
  // Still the default type: the worker may set flags, but starting the ad layer is left to the
  // main thread.
  EXPECT_EQ(mediationType(), 1);  // nothing of the follow-up ran on the worker
  Step();
  EXPECT_EQ(mediationType(), 3);
}

TEST_F(FirebaseTest, TheSuccessFlagWaitsForTheActivation) {
  MarkPlayedBefore();
  // Separates the end of the fetch from the activation that makes its values readable; starting in
  // between would use the old configuration.
  analytics().holdActivation = true;
  analytics().SetFetchedValue("config_ads_android", kAdsValue);
  facade();
  Step();
  analytics().CompleteDependencyCheck(services::DependencyStatus::Available);
  analytics().CompleteFetch(FetchStatus::Success);
  // Several frames, to show that the follow-up is really waiting and not just one frame late.
  RunFrames(3);
  EXPECT_EQ(mediationType(), 1);
  analytics().CompleteActivation();
  Step();
  EXPECT_EQ(mediationType(), 3);
}

TEST_F(FirebaseTest, CompletionsAfterTheEngineIsGoneTouchNothingOfIt) {
  MarkPlayedBefore();
  // Held by the test itself, so that completions can still be delivered after ShutDown.
  auto service = fakes().analytics;
  facade();
  Step();
  ShutDown();
  EXPECT_TRUE(service->CompleteDependencyCheck(services::DependencyStatus::Available));
  EXPECT_TRUE(service->CompleteFetch(FetchStatus::Success));
}

TEST_F(FirebaseTest, QuittingReleasesTheApplicationHandleOnce) {
  ReadyFacade();
  eng().SendApplicationQuit();
  eng().SendApplicationQuit();
  // One entry after two quit messages: the second finds no handle left to release.
  EXPECT_EQ(analytics().releasedApps(), std::vector<services::AnalyticsAppHandle>{7});
}

}  // namespace

namespace {

TEST_F(FirebaseTest, TheFallBackCountsRealTimeNotCappedGameTime) {
  MarkPlayedBefore();
  facade();
  Step();
  // Counted in game time, the wait would have hardly begun; in real time it is past the 5 s limit.
  // The short run after it covers the 0.1 s before the content check.
  Step(6);  // one long frame: 6 s of real time, a third of a second of game time
  RunFor(0.2);
  EXPECT_EQ(contentChecks(), 1);
}

}  // namespace
