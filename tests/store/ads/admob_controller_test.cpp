/*
 * Checks how the ad controller loads, shows and reports rewarded videos and interstitials, using a
 * fake network that the tests drive by hand. A test starts the ads with a configuration and lets
 * the first preloads be asked for. It then completes or fails loads, asks for an ad, and plays the
 * network's open, reward and close events. Results reach the caller at the end of a frame, so a
 * Step or RunFor comes between an event and its check. Times are compared on the engine's clock,
 * and the recorded analytics events and stored preferences show what was reported.
 */
#include "store/ads/admob_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_test_support.h"
#include "online/analytics/adjust_controller.h"
#include "platform/engine/clock.h"
#include "platform/engine/time.h"
#include "store/ads/last_interstitial_time.h"

namespace {

using ads_test::AdKind;
using Load = services::FakeMobileAdsNetwork::ScriptedLoad;

// The mobile-ads network started, its first preloads asked for.
class AdmobTest : public ads_test::AdsTest {
 protected:
  // The adapters must be in place before the ads start, because start-up reports their state. One
  // is ready and one is not, so both messages appear.
  void SetUp() override {
    AdsTest::SetUp();
    network().adapters = {{"FakeAdapter", true}, {"SleepyAdapter", false}};
  }
  // The extra text is pasted in just before the closing brace, so it must begin with a comma. The
  // wait of 0.25 s is needed because the preloads are not asked for until after the start call has
  // returned.
  void Start(const std::string& extra = "") {
    StartAds(R"({"mediation_type": 3)" + extra + "}");
    RunFor(0.25);
  }
  services::FakeMobileAdsNetwork& network() { return *fakes().mobileAds; }
  static double Now() { return engine::Time::realtimeSinceStartup(); }
  // Gives one value fewer than it receives, and an empty list for none or one. Starting at index 1
  // avoids subtracting from an unsigned size of zero.
  static std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
  }
  // A video loaded and ready for the next request.
  void VideoLoaded() { ASSERT_TRUE(network().CompleteLoad(AdKind::RewardedVideo)); }
  // Needs a load that is already waiting, so Start or the preload after an earlier ad has to come
  // first. A failed assertion here leaves only this helper, while the calling test goes on.
  void InterstitialLoaded() { ASSERT_TRUE(network().CompleteLoad(AdKind::Interstitial)); }
};

// Waits end on a frame, not at an exact moment, so times are compared with a tolerance of three of
// these, 0.05 s.
constexpr double kFrame = 1.0 / 60;

TEST_F(AdmobTest, StartUpReportsTheAdaptersThenPreloadsBothKinds) {
  StartAds(R"({"mediation_type": 3})");
  EXPECT_TRUE(log().Contains("Adapter: FakeAdapter is initialized."));
  EXPECT_TRUE(log().Contains("Adapter: SleepyAdapter not ready."));
  // Nothing is asked for within the start call itself. A quarter second later each kind has been
  // asked for exactly once.
  EXPECT_TRUE(network().loads().empty());
  RunFor(0.25);
  EXPECT_EQ(network().LoadTimes(AdKind::Interstitial).size(), 1u);
  EXPECT_EQ(network().LoadTimes(AdKind::RewardedVideo).size(), 1u);
}

TEST_F(AdmobTest, FailedLoadsRetryWithGrowingDelaysAndASuccessResetsThem) {
  const Load fail{false};
  // The first preload and four retries fail and the fifth retry succeeds. The last two entries are
  // for the video loaded after this one has been watched.
  network().ScriptLoads(AdKind::RewardedVideo, {fail, fail, fail, fail, fail, {true}, fail, {true}});
  Start();
  // The five waits add up to 1 + 3 + 5 + 10 + 15 = 34 s. The remaining 6 s would reveal a further
  // load after the success, and the count of six rules that out.
  RunFor(40);
  const std::vector<double> times = network().LoadTimes(AdKind::RewardedVideo);
  ASSERT_EQ(times.size(), 6u);
  const std::vector<double> expected = {1, 3, 5, 10, 15};
  const std::vector<double> gaps = Gaps(times);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(gaps[i], expected[i], 3 * kFrame);
  }
  EXPECT_TRUE(log().Contains("failed to load: No fill"));

  // The loaded video is watched; its successor fails once and is retried after 1 s again.
  Heard heard;
  EXPECT_TRUE(AskVideo(heard));
  // Passes the half second between the request and the show, so the video is on screen before it
  // is played.
  RunFor(0.6);
  ASSERT_TRUE(network().PlayRewarded(true));
  RunFor(5);
  const std::vector<double> after = network().LoadTimes(AdKind::RewardedVideo);
  ASSERT_EQ(after.size(), 8u);
  // Entry 6 is the successor's first load and entry 7 its retry. A gap of 1 s instead of a longer
  // one shows that the success reset the delays.
  EXPECT_NEAR(after[7] - after[6], 1, 3 * kFrame);
  EXPECT_TRUE(network().Newest(AdKind::RewardedVideo)->IsLoaded());
}

TEST_F(AdmobTest, AVideoLoadingWhileTheRequestWaitsIsShownAtTheNextCheck) {
  Start();
  Heard heard;
  const double asked = Now();
  EXPECT_FALSE(AskVideo(heard, "ButtonAdsMap"));
  EXPECT_EQ(heard.canShow, std::vector<bool>{false});  // the caller's tip, at once
  EXPECT_TRUE(BusyIndicatorOpen());
  // The video arrives between two checks of the waiting request, so it is not shown at once.
  RunFor(4.2);
  VideoLoaded();
  ASSERT_TRUE(driver().RunUntil([&] { return !network().shows().empty(); }, 3));
  EXPECT_NEAR(network().shows()[0].time - asked, 5.5, 3 * kFrame);  // found at 5 s, shown 0.5 s later
  EXPECT_FALSE(BusyIndicatorOpen());
  EXPECT_EQ(Places("Admob_ShowRewardedVideo_Success"), std::vector<std::string>{"ButtonAdsMap"});
  EXPECT_EQ(PreferencesManager::GetInt("ADS_COUNT"), 1);  // counted when it starts

  ASSERT_TRUE(network().PlayRewarded(true));
  // The close alone does not answer the caller; the answer comes with the end of the frame.
  EXPECT_TRUE(heard.finished.empty());
  Step();  // the frame in which it closed ends
  EXPECT_EQ(heard.finished, std::vector<bool>{true});
  EXPECT_EQ(Places("Admob_ShowRewardedVideo_Rewarded"), std::vector<std::string>{"ButtonAdsMap"});
  EXPECT_EQ(Tokens(), (std::vector<std::string>{AdjustController::EVENT_NAME_Admob_ShowRewardedVideo,
                                                AdjustController::EVENT_NAME_Admob_ShowRewardedVideo_Rewarded}));
}

TEST_F(AdmobTest, ARequestWithoutAVideoFailsAfterTenSecondsAndTheNextAfterOne) {
  Start();
  Heard first;
  AskVideo(first, "UPGRADE_SPEEDUP");
  // Checks at 9.9 s and 10.1 s enclose the limit of 10 s.
  RunFor(9.9);
  EXPECT_TRUE(Places("Admob_ShowRewardedVideo_Failure").empty());
  RunFor(0.2);
  EXPECT_EQ(Places("Admob_ShowRewardedVideo_Failure"), std::vector<std::string>{"UPGRADE_SPEEDUP"});

  Heard second;
  AskVideo(second, "HEART_WATCH");
  // The second request follows a failed one, so its limit is 1 s, enclosed by checks at 0.9 s and
  // 1.1 s.
  RunFor(0.9);
  EXPECT_EQ(Places("Admob_ShowRewardedVideo_Failure").size(), 1u);
  RunFor(0.2);
  EXPECT_EQ(Places("Admob_ShowRewardedVideo_Failure"), (std::vector<std::string>{"UPGRADE_SPEEDUP", "HEART_WATCH"}));
  // The extra time would let a late answer arrive. A request that never showed a video hears only
  // the early "cannot show" and nothing about finishing.
  RunFor(5);
  EXPECT_TRUE(first.finished.empty());
  EXPECT_TRUE(second.finished.empty());
  EXPECT_EQ(first.canShow, std::vector<bool>{false});
  EXPECT_EQ(second.canShow, std::vector<bool>{false});
  EXPECT_TRUE(network().shows().empty());
}

TEST_F(AdmobTest, AVideoClosedEarlyAnswersFalse) {
  Start();
  VideoLoaded();
  Heard heard;
  EXPECT_TRUE(AskVideo(heard));
  RunFor(0.6);
  // Played without a reward, so the close must be reported as not finished and no reward event may
  // be recorded.
  ASSERT_TRUE(network().PlayRewarded(false));
  Step();
  EXPECT_EQ(heard.finished, std::vector<bool>{false});
  EXPECT_EQ(Places("Admob_ShowRewardedVideo_Close"), std::vector<std::string>{"GameWinX2"});
  EXPECT_TRUE(Places("Admob_ShowRewardedVideo_Rewarded").empty());
}

// A network that reports a close twice, and a request whose wait another
// request's video ends: every request hears at most once, and only about
// the video it showed.
TEST_F(AdmobTest, EachRequestHearsAtMostOnceAndOnlyAboutItsOwnVideo) {
  Start();
  VideoLoaded();
  Heard once;
  AskVideo(once);
  RunFor(0.6);
  network().Open(AdKind::RewardedVideo);
  network().EarnReward();
  // The two closes fall within one frame and a third follows after the answer has been given. None
  // of the repeats may answer or record the reward again.
  network().Close(AdKind::RewardedVideo);
  network().Close(AdKind::RewardedVideo);
  Step();
  network().Close(AdKind::RewardedVideo);
  RunFor(0.5);
  EXPECT_EQ(once.finished, std::vector<bool>{true});
  EXPECT_EQ(Places("Admob_ShowRewardedVideo_Rewarded").size(), 1u);

  // Two requests wait; one video comes; the one that shows it hears, the other never.
  Heard a, b;
  // The requests start half a second apart, so both are still waiting when the single video is
  // loaded.
  AskVideo(a, "A");
  RunFor(0.5);
  AskVideo(b, "B");
  RunFor(0.7);
  VideoLoaded();
  RunFor(1.5);
  // The count includes the show from the first part of this test, so just one of the two waiting
  // requests got the video.
  ASSERT_EQ(network().shows().size(), 2u);
  network().PlayRewarded(true);
  RunFor(0.5);
  EXPECT_EQ(a.finished.size() + b.finished.size(), 1u);
  // Which of the two gets the video is left open; the test only requires that the one that did
  // hears true.
  const std::vector<bool>& shownTo = a.finished.empty() ? b.finished : a.finished;
  EXPECT_EQ(shownTo, std::vector<bool>{true});

  // A later request with its own video: only it hears.
  RunFor(0.5);
  VideoLoaded();
  Heard c;
  AskVideo(c, "C");
  RunFor(0.6);
  network().PlayRewarded(false);
  RunFor(0.5);
  EXPECT_EQ(c.finished, std::vector<bool>{false});
  // The totals for the first two requests have not moved, so closing the later video did not
  // answer the one that was still without an answer.
  EXPECT_EQ(a.finished.size() + b.finished.size(), 1u);
}

TEST_F(AdmobTest, AnInterstitialStoresItsTimeAndResetsItsPlacementWhenItOpens) {
  // The placement has to be allowed in the configuration, and its counter starts at 0.
  Start(R"(, "InterstitialCall": {"Shop": {"can_show": true, "num_show": 0}})");
  InterstitialLoaded();
  std::vector<bool> ready;
  int opened = 0, finished = 0;
  ads().ShowInterstitial(
      "Shop", [&](bool r) { ready.push_back(r); }, [&] { ++opened; }, [&] { ++finished; });
  EXPECT_EQ(ready, std::vector<bool>{true});
  // Asking for the ad raises the placement's counter at once. It stays at 1 through the show and
  // returns to 0 only when the network reports the ad as open.
  EXPECT_EQ(Counter("Shop"), 1);
  EXPECT_TRUE(BusyIndicatorOpen());
  // The time is not stored while the show is still waiting, only when it happens.
  EXPECT_EQ(PreferencesManager::GetString(LastInterstitialTime::KEY), "");
  // Stops on the frame of the show, so the device clock read next gives the same time as the one
  // stored.
  ASSERT_TRUE(driver().RunUntil([&] { return !network().shows().empty(); }, 1));
  const std::string shownAt = LastInterstitialTime::ToText(engine::DeviceClock::LocalNow());
  EXPECT_EQ(PreferencesManager::GetString(LastInterstitialTime::KEY), shownAt);
  EXPECT_NEAR(network().shows()[0].time, Now(), 1e-9);
  EXPECT_FALSE(BusyIndicatorOpen());
  EXPECT_EQ(Counter("Shop"), 1);

  network().Open(AdKind::Interstitial);
  EXPECT_EQ(Counter("Shop"), 0);
  EXPECT_EQ(opened, 1);
  network().Close(AdKind::Interstitial);
  // The close is reported twice, yet the finish callback may run only once.
  network().Close(AdKind::Interstitial);
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(AdEvents("Admob_"),
            (std::vector<std::string>{"Admob_ShowInterstitial_Call", "Admob_ShowInterstitial_Success"}));
  EXPECT_EQ(Tokens(), std::vector<std::string>{AdjustController::EVENT_NAME_Admob_ShowInterstitial});
  // Counted before waiting, so that the one additional load can be put down to the ad that has
  // just closed.
  const size_t loadsBefore = network().LoadTimes(AdKind::Interstitial).size();
  RunFor(0.25);
  EXPECT_EQ(network().LoadTimes(AdKind::Interstitial).size(), loadsBefore + 1);  // the next one
}

TEST_F(AdmobTest, AnInterstitialNotReadyGetsOneRetryThreeSecondsLater) {
  Start(R"(, "InterstitialCall": {"Pause": {"can_show": true, "num_show": 0}})");
  std::vector<bool> ready;
  ads().ShowInterstitial("Pause", [&](bool r) { ready.push_back(r); });
  EXPECT_EQ(ready, std::vector<bool>{false});
  // Checks at 2.9 s and 3.1 s enclose the retry after 3 s. With nothing loaded by then the request
  // fails for good.
  RunFor(2.9);
  EXPECT_TRUE(Places("Admob_ShowInterstitial_Failure").empty());
  RunFor(0.2);
  EXPECT_EQ(Places("Admob_ShowInterstitial_Failure"), std::vector<std::string>{"Pause"});
  EXPECT_TRUE(network().shows().empty());

  ads().ShowInterstitial("Pause");
  RunFor(1);
  InterstitialLoaded();
  // The load completes 1 s after the request, and this brings the total to 3.6 s: past the retry
  // at 3 s and the half second before the show.
  RunFor(2.6);
  ASSERT_EQ(network().shows().size(), 1u);
  EXPECT_EQ(Places("Admob_ShowInterstitial_Success"), std::vector<std::string>{"Pause"});
}

TEST_F(AdmobTest, TheAudioPausesOnceForAnAdAndResumesAtTheEndOfTheFrameItClosed) {
  engine::AudioSource* music = PlayingMusic();
  ASSERT_TRUE(music && music->isPlaying());
  Start(R"(, "InterstitialCall": {"Pause": {"can_show": true, "num_show": 0}})");

  struct Case {
    const char* name;
    bool interstitial;
    bool goneBeforeShow;
  };
  // The third case ends without a show, so the music has to come back although no close is ever
  // reported.
  for (const Case& c : {Case{"video", false, false}, Case{"interstitial", true, false},
                        Case{"video gone before its show", false, true}}) {
    SCOPED_TRACE(c.name);
    const AdKind kind = c.interstitial ? AdKind::Interstitial : AdKind::RewardedVideo;
    // Gives the controller time to ask for the next ad after the previous case, so that there is a
    // load to complete.
    RunFor(0.3);
    ASSERT_TRUE(network().CompleteLoad(kind));
    Heard heard;
    if (c.interstitial) {
      ads().ShowInterstitial("Pause");
    } else {
      AskVideo(heard);
    }
    RunFor(0.5);  // the show's wait is over: the audio pauses 0.01 s before the show
    EXPECT_EQ(music->state(), engine::AudioSourceState::Paused);
    // The ad expires after the audio has paused but before the show, the short gap in which the
    // pause has to be undone.
    if (c.goneBeforeShow) network().Newest(kind)->Expire();
    RunFor(0.05);
    if (c.goneBeforeShow) {
      EXPECT_EQ(music->state(), engine::AudioSourceState::Playing);
      continue;
    }
    EXPECT_EQ(music->state(), engine::AudioSourceState::Paused);
    network().Open(kind);
    network().Close(kind);
    // The music is still paused right after the close and resumes only when the frame ends.
    EXPECT_EQ(music->state(), engine::AudioSourceState::Paused);
    Step();
    EXPECT_EQ(music->state(), engine::AudioSourceState::Playing);
    EXPECT_FALSE(ExternalModules::AdmobController::Instance()->isMuteSound);
  }
}

}  // namespace
