/*
 * Follows rewarded videos and interstitials through the mediation network, with the test playing
 * the network's part by opening, closing or failing ads on the fake. A request raises the busy
 * indicator when there is something to show, and the outcome reaches the caller only when a frame
 * is stepped after the network's callback. Tests therefore check for silence first, step, and then
 * check the answer. Along the way the ad layer updates analytics, attribution tokens, stored
 * preferences and the music.
 */
#include "store/ads/ironsource_ads_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_test_support.h"
#include "online/analytics/adjust_controller.h"
#include "store/ads/last_interstitial_time.h"

namespace {

// The mediation network started by the built-in configuration.
class IronsourceTest : public ads_test::AdsTest {
 protected:
  // The base setup comes first because it readies analytics, without which the events would not be
  // recorded. The num_show of 0 lets the first request at Upgrade pass the gate.
  void SetUp() override {
    AdsTest::SetUp();
    StartAds(R"({"InterstitialCall": {"Upgrade": {"can_show": true, "num_show": 0}}})");
  }
  services::FakeMediationAdsNetwork& network() { return *fakes().mediationAds; }
  std::vector<std::string> UserProperties() {
    std::vector<std::string> texts;
    for (const auto& [name, value] : fakes().analytics->userProperties()) texts.push_back(name + "=" + value);
    return texts;
  }
};

// Setup has already started the layer once, so this is the second start: initialisation and
// handlers stay at one, while validation runs again and reaches two. A second handler set could
// deliver results twice.
TEST_F(IronsourceTest, TheNetworkIsInitialisedOnceAndCheckedAtEveryStart) {
  ads().DoStart();
  EXPECT_EQ(network().inits().size(), 1u);
  EXPECT_EQ(network().handlerSets(), 1);
  EXPECT_EQ(network().validations(), 2);
}

TEST_F(IronsourceTest, AVideoShowsAtOnceAndItsResultComesAtTheEndOfTheFrameItClosed) {
  struct Case {
    const char* name;
    bool rewarded;
    const char* closeEvent;
  };
  for (const Case& c : {Case{"watched", true, "IRS_ShowRewardedVideo_Rewarded"},
                        Case{"closed early", false, "IRS_ShowRewardedVideo_Close"}}) {
    SCOPED_TRACE(c.name);
    // Set again for each round, since every video shown needs one to be available.
    network().rewardedAvailable = true;
    Heard heard;
    // The stored count carries over from the first round to the second, so each round measures its
    // own increase.
    const size_t adsCounted = PreferencesManager::GetInt("ADS_COUNT");
    EXPECT_TRUE(AskVideo(heard, "GameWinX2"));
    EXPECT_EQ(network().shownVideos().back(), "GameWinX2");
    EXPECT_TRUE(BusyIndicatorOpen());
    EXPECT_TRUE(heard.canShow.empty());
    network().PlayRewarded(c.rewarded);
    EXPECT_FALSE(BusyIndicatorOpen());
    // The video has closed and the indicator is gone, but the result is held until the frame ends.
    EXPECT_TRUE(heard.finished.empty());
    Step();
    EXPECT_EQ(heard.finished, std::vector<bool>{c.rewarded});
    EXPECT_EQ(Places(c.closeEvent).size(), 1u);
    // Counted once the caller has its answer.
    EXPECT_EQ(PreferencesManager::GetInt("ADS_COUNT"), static_cast<int>(adsCounted) + 1);
    EXPECT_EQ(UserProperties().back(), "TOTAL_ADS=" + std::to_string(adsCounted + 1));
  }
  EXPECT_EQ(AdEvents("IRS_"),
            (std::vector<std::string>{"IRS_ShowRewardedVideo_Call", "IRS_ShowRewardedVideo_Sucess",
                                      "IRS_ShowRewardedVideo_Rewarded", "IRS_ShowRewardedVideo_Call",
                                      "IRS_ShowRewardedVideo_Sucess", "IRS_ShowRewardedVideo_Close"}));
  // Attribution hears of the show and of the reward but not of an early close, so two videos give
  // six analytics events and only three tokens.
  EXPECT_EQ(Tokens(), (std::vector<std::string>{AdjustController::EVENT_NAME_IRS_ShowRewardedVideo,
                                                AdjustController::EVENT_NAME_IRS_ShowRewardedVideo_Rewarded,
                                                AdjustController::EVENT_NAME_IRS_ShowRewardedVideo}));
}

TEST_F(IronsourceTest, WithoutAVideoTheCallerHearsCanShowFalseAndNothingElse) {
  Heard heard;
  AskVideo(heard, "ClaimX2DailyBonus");
  // Long enough for a delayed retry or a late answer to turn up: the refusal must remain the only
  // thing heard.
  RunFor(12);
  EXPECT_EQ(heard.canShow, std::vector<bool>{false});
  EXPECT_TRUE(heard.finished.empty());
  EXPECT_TRUE(network().shownVideos().empty());
  EXPECT_TRUE(log().Contains("Ads not available now"));
  EXPECT_EQ(Places("IRS_ShowRewardedVideo_NoAds"), std::vector<std::string>{"ClaimX2DailyBonus"});
}

// Two failures and a close arrive for the same request within one frame. They collapse into one
// false answer, and the extra half second shows that none of them was queued for later.
TEST_F(IronsourceTest, AVideoThatFailsToShowAnswersFalseOnceAtTheEndOfTheFrame) {
  network().rewardedAvailable = true;
  Heard heard;
  AskVideo(heard);
  network().FailRewardedShow();
  network().FailRewardedShow();
  EXPECT_FALSE(BusyIndicatorOpen());
  EXPECT_TRUE(heard.finished.empty());
  network().CloseRewarded();
  Step();
  EXPECT_EQ(heard.finished, std::vector<bool>{false});
  RunFor(0.5);
  EXPECT_EQ(heard.finished.size(), 1u);
}

// A request without a completion takes nothing of an earlier one's reward.
TEST_F(IronsourceTest, ARewardEarnedForOneVideoDoesNotCarryToTheNext) {
  network().rewardedAvailable = true;
  // The reward of this video has no completion to collect it. If it stayed pending, the next
  // request would report true although its own video was closed early.
  ads().ShowRewardedVideo(nullptr, "HEART_WATCH", nullptr);
  network().PlayRewarded(true);
  Step();
  network().rewardedAvailable = true;
  Heard heard;
  AskVideo(heard);
  network().PlayRewarded(false);
  Step();
  EXPECT_EQ(heard.finished, std::vector<bool>{false});
}

TEST_F(IronsourceTest, AnInterstitialStoresItsTimeAndItsCloseAsksForTheNext) {
  engine::AudioSource* music = PlayingMusic();
  network().interstitialReady = true;
  int finished = 0;
  ads().ShowInterstitial("Upgrade", nullptr, nullptr, [&] { ++finished; });
  EXPECT_TRUE(BusyIndicatorOpen());
  // Unlike a video, an interstitial is not shown within the call itself, so the test runs until
  // the network receives it, for at most a second.
  ASSERT_TRUE(driver().RunUntil([&] { return !network().shownInterstitials().empty(); }, 1));
  EXPECT_EQ(network().shownInterstitials(), std::vector<std::string>{"Upgrade"});
  // The time is stored when the ad is handed to the network, before it opens, so the 120 s gap
  // counts from here.
  EXPECT_EQ(PreferencesManager::GetString(LastInterstitialTime::KEY),
            LastInterstitialTime::ToText(engine::DeviceClock::LocalNow()));
  EXPECT_EQ(Counter("Upgrade"), 1);
  EXPECT_EQ(music->state(), engine::AudioSourceState::Paused);

  network().OpenInterstitial();
  // The placement's counter returns to zero on opening and not on the request, so an ad that never
  // opens does not use up the opportunities counted so far.
  EXPECT_EQ(Counter("Upgrade"), 0);
  network().CloseInterstitial();
  // A repeated close must neither call the completion again nor ask for a second load.
  network().CloseInterstitial();
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(music->state(), engine::AudioSourceState::Playing);
  EXPECT_EQ(network().interstitialLoads(), 1);
  EXPECT_EQ(AdEvents("IR_"), (std::vector<std::string>{"IR_ShowInterstitial_Call", "IR_ShowInterstitial_Success"}));
  EXPECT_EQ(Tokens(), std::vector<std::string>{AdjustController::EVENT_NAME_IR_ShowInterstitial});
}

TEST_F(IronsourceTest, AnInterstitialNotReadyIsLoadedAndTriedOnceMore) {
  ads().ShowInterstitial("Upgrade");
  EXPECT_EQ(network().interstitialLoads(), 1);
  // The wait for the second try ends within this time, and with still nothing ready the request is
  // recorded as a failure.
  RunFor(3.1);
  EXPECT_EQ(Places("IR_ShowInterstitial_Failure"), std::vector<std::string>{"Upgrade"});

  // This passes the gate only about three seconds after the first request, which shows that a
  // failed attempt stores no time. The ad becomes ready 2 s into the wait, so the second try,
  // before 3.7 s, finds it.
  ads().ShowInterstitial("Upgrade");
  RunFor(2);
  network().interstitialReady = true;
  RunFor(1.7);
  EXPECT_EQ(network().shownInterstitials(), std::vector<std::string>{"Upgrade"});
}

TEST_F(IronsourceTest, ThePauseStateGoesToTheNetworkAndItsErrorToTheLog) {
  // The error accompanies the first call only. Both states still reach the network, in order, and
  // a single log line results.
  network().pauseError = "not started";
  eng().SendApplicationPause(true);
  network().pauseError.clear();
  eng().SendApplicationPause(false);
  EXPECT_EQ(network().pauses(), (std::vector<bool>{true, false}));
  EXPECT_EQ(log().Count("IronsourceAdsController"), 1);
  EXPECT_TRUE(log().Contains("IronsourceAdsController OnApplicationPause: not started"));
}

}  // namespace
