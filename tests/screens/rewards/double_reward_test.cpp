/*
 * Drives the popup that offers a doubled reward for watching a video, using a fake ad network and
 * fake analytics. A test opens the popup with two callbacks that bump counters, presses its
 * buttons, ends the video by hand and steps frames, then checks which claim ran and which events
 * went out. Plain and doubled claims exclude each other, and the one that starts first wins. The
 * last test covers the separate popup that announces an earned gem.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../popups/popup_test_support.h"
#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "online/analytics/firebase_controller.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/ui_double_reward.h"
#include "screens/rewards/ui_reward.h"
#include "screens/tips/tip_text.h"
#include "store/ads/all_ads_manager.h"

namespace {

using popup_test::PopupTest;

class DoubleRewardTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    ReadyAnalytics();
  }
  // Analytics ready, so the cancel events are recorded.
  void ReadyAnalytics() {
    DataManager::Get()->GetDataHotel(1)->SetLevel(3);
    FirebaseController::Instance();
    Step();
    fakes().analytics->CompleteDependencyCheck(services::DependencyStatus::Available);
  }

  // The ad layer started on the mediation network, which has a video ready.
  void VideoReady() {
    ExternalModules::AllAdsManager::Instance()->DoStart();
    fakes().mediationAds->rewardedAvailable = true;
  }
  // The video on screen closes (earning the reward or not) and that frame ends.
  void CloseVideo(bool rewarded) {
    fakes().mediationAds->PlayRewarded(rewarded);
    // This ends only the closing frame. The doubled claim comes one frame later, so callers step
    // once more before they expect it.
    Step();
  }
  const std::vector<std::string>& placements() { return fakes().mediationAds->shownVideos(); }

  // Both claims and the tracking name are handed over in the callback given to OpenPopup. With
  // initData false the popup has no claims to call and no name for its video or event.
  UIDoubleReward* OpenDouble(const std::string& tracking, bool initData = true) {
    UIPopup* p = popups().OpenPopup(UIConstants::UIDoubleReward, [&](UIPopup* popup) {
      if (initData) static_cast<UIDoubleReward*>(popup)->InitData([this] { ++doubled; }, [this] { ++plain; }, tracking);
    });
    Step();
    return static_cast<UIDoubleReward*>(p);
  }

  // The popup's own events, without the ad layer's.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : fakes().analytics->events())
      if (e.name.rfind("IR", 0) != 0 && e.name.rfind("Admob_", 0) != 0) names.push_back(e.name);
    return names;
  }
  // The score rises by one when a completed video leads to the doubled claim; a video that comes
  // too late for it does not count.
  int WatchedVideos() { return DataManager::Get()->achievement.GetModel(4)->score; }

  // Runs of each claim callback. A test that opens the popup repeatedly resets the counter it
  // compares.
  int doubled = 0;
  int plain = 0;
};

TEST_F(DoubleRewardTest, ClosingTwiceClaimsPlainlyOnce) {
  std::vector<std::string> expectedEvents;
  for (const char* second : {"Root/BtnNoThanks", "Backdrop"}) {
    SCOPED_TRACE(second);
    plain = 0;
    UIDoubleReward* popup = OpenDouble("ClaimX2DailyBonus");
    ASSERT_TRUE(Tap(popup, "Root/BtnNoThanks"));
    EXPECT_EQ(plain, 1);  // at once, while the popup animates out
    EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIDoubleReward));
    // The second press lands while the popup is still animating out, once on the same button and
    // once on the backdrop. Its result is not asserted, only that it claims nothing more.
    std::string(second) == "Backdrop" ? TapBackdrop(popup) : Tap(popup, second);
    RunFor(0.5);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(doubled, 0);
    // The fake keeps events across both rounds, so one cancel is expected after the first and two
    // after the second. The event name is the tracking name followed by "Cancel".
    expectedEvents.push_back("ClaimX2DailyBonusCancel");
    EXPECT_EQ(EventNames(), expectedEvents);
    EXPECT_TRUE(popups().IsNoActivePopup());
  }
}

TEST_F(DoubleRewardTest, ACompletedVideoClaimsDoubledAFrameLaterAndCountsOnce) {
  VideoReady();
  UIDoubleReward* popup = OpenDouble("ClaimX2Achievement");
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  EXPECT_EQ(placements(), std::vector<std::string>{"ClaimX2Achievement"});
  CloseVideo(true);
  // The claim is committed but has not run yet, and the press below falls into that gap.
  EXPECT_EQ(doubled, 0);
  Tap(popup, "Root/BtnNoThanks");  // too late: the doubled claim has started
  Step();
  EXPECT_EQ(doubled, 1);
  EXPECT_EQ(WatchedVideos(), 1);
  RunFor(0.5);
  EXPECT_EQ(plain, 0);
  // A doubled claim sends no cancel event, even though the no-thanks button was pressed on the
  // way.
  EXPECT_TRUE(EventNames().empty());
  EXPECT_TRUE(popups().IsNoActivePopup());
}

TEST_F(DoubleRewardTest, AVideoCompletedAfterThePlainClaimCreditsNothing) {
  VideoReady();
  UIDoubleReward* popup = OpenDouble("ClaimX2DailyBonus");
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  // The busy indicator covers the popup while the video is asked for, so no
  // finger reaches it: the plain claim is pressed directly.
  EXPECT_FALSE(Tap(popup, "Root/BtnNoThanks"));
  ASSERT_TRUE(ButtonAt(popup, "Root/BtnNoThanks")->Click());
  // The reverse of the previous test: the plain claim came first, so the reward earned by the
  // video is dropped and the watched count stays at zero.
  CloseVideo(true);
  RunFor(0.5);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(WatchedVideos(), 0);
}

TEST_F(DoubleRewardTest, AVideoClosedEarlyLeavesThePopupOpenForAnotherTry) {
  VideoReady();
  UIDoubleReward* popup = OpenDouble("ClaimX2DailyBonus");
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  CloseVideo(false);
  RunFor(0.5);
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIDoubleReward));
  // None of the three counts goes below zero, so a zero sum means that each is zero.
  EXPECT_EQ(doubled + plain + WatchedVideos(), 0);
  // Availability is set again by hand, so the second try does not depend on what the first video
  // left behind.
  fakes().mediationAds->rewardedAvailable = true;
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  CloseVideo(true);
  Step();
  EXPECT_EQ(doubled, 1);
}

TEST_F(DoubleRewardTest, NoVideoShowsTheTipAboveTheButton) {
  UIDoubleReward* popup = OpenDouble("ClaimX2DailyBonus");
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));  // the network has no video
  std::vector<TipText*> tips = engine::FindObjectsOfType<TipText>();
  ASSERT_EQ(tips.size(), 1u);
  // The tip hangs under the pressed button itself and not under the popup's root.
  EXPECT_EQ(tips[0]->gameObject()->parent(), Child(popup, "Root/BtnX2"));
  EXPECT_EQ(tips[0]->txtMsg->text, "No video available right now.");
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIDoubleReward));
}

TEST_F(DoubleRewardTest, WithoutDataItAsksForAnUnnamedVideoAndSendsCancel) {
  VideoReady();
  UIDoubleReward* popup = OpenDouble("", false);
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  EXPECT_EQ(placements(), std::vector<std::string>{""});
  // Under the busy indicator: the backdrop is pressed directly.
  ASSERT_TRUE(ButtonAt(popup, "Backdrop")->Click());
  // With no tracking name only the bare suffix is left as the event name. Closing must also cope
  // with the absent plain callback.
  EXPECT_EQ(EventNames(), std::vector<std::string>{"Cancel"});
}

TEST_F(PopupTest, ClosingTheRewardPopupAnnouncesTheGemOnce) {
  int gemEvents = 0;
  EventManager::Subscribe<GemChangeEvent>(
      engine::AnyRef(&gemEvents),
      engine::Action<const GemChangeEvent&>::Keyed(&gemEvents, [&](const GemChangeEvent&) { ++gemEvents; }));
  UIPopup* popup = Open(UIConstants::UIReward);
  ASSERT_NE(dynamic_cast<UIReward*>(popup), nullptr);
  Step();
  EXPECT_EQ(TextAt(popup, "Root/Message"), "Thanks for watching! You earned 1 gem.");
  ASSERT_TRUE(Tap(popup, "Root/BtnOk"));
  // This presses a popup that is already closing; a second close must not announce the gem again.
  TapBackdrop(popup);
  RunFor(0.5);
  EXPECT_EQ(gemEvents, 1);
  EXPECT_TRUE(popups().IsNoActivePopup());
}

}  // namespace
