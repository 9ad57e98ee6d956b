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

  // A video network that keeps the request for the test to answer.
  void VideosAnswerLater() {
    ExternalModules::AllAdsManager::Instance()->rewardedVideo = [this](auto onComplete, const std::string& placement,
                                                                       auto) {
      placements.push_back(placement);
      pending = std::move(onComplete);
      return true;
    };
  }

  UIDoubleReward* OpenDouble(const std::string& tracking, bool initData = true) {
    UIPopup* p = popups().OpenPopup(UIConstants::UIDoubleReward, [&](UIPopup* popup) {
      if (initData) static_cast<UIDoubleReward*>(popup)->InitData([this] { ++doubled; }, [this] { ++plain; }, tracking);
    });
    Step();
    return static_cast<UIDoubleReward*>(p);
  }

  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : fakes().analytics->events()) names.push_back(e.name);
    return names;
  }
  int WatchedVideos() { return DataManager::Get()->achievement.GetModel(4)->score; }

  int doubled = 0;
  int plain = 0;
  std::vector<std::string> placements;
  std::function<void(bool)> pending;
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
    std::string(second) == "Backdrop" ? TapBackdrop(popup) : Tap(popup, second);
    RunFor(0.5);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(doubled, 0);
    expectedEvents.push_back("ClaimX2DailyBonusCancel");
    EXPECT_EQ(EventNames(), expectedEvents);
    EXPECT_TRUE(popups().IsNoActivePopup());
  }
}

TEST_F(DoubleRewardTest, ACompletedVideoClaimsDoubledAFrameLaterAndCountsOnce) {
  VideosAnswerLater();
  UIDoubleReward* popup = OpenDouble("ClaimX2Achievement");
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  EXPECT_EQ(placements, std::vector<std::string>{"ClaimX2Achievement"});
  pending(true);
  EXPECT_EQ(doubled, 0);
  Tap(popup, "Root/BtnNoThanks");  // too late: the doubled claim has started
  Step();
  EXPECT_EQ(doubled, 1);
  EXPECT_EQ(WatchedVideos(), 1);
  RunFor(0.5);
  EXPECT_EQ(plain, 0);
  EXPECT_TRUE(EventNames().empty());
  EXPECT_TRUE(popups().IsNoActivePopup());
}

TEST_F(DoubleRewardTest, AVideoCompletedAfterThePlainClaimCreditsNothing) {
  VideosAnswerLater();
  UIDoubleReward* popup = OpenDouble("ClaimX2DailyBonus");
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  ASSERT_TRUE(Tap(popup, "Root/BtnNoThanks"));
  pending(true);
  RunFor(0.5);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(WatchedVideos(), 0);
}

TEST_F(DoubleRewardTest, AVideoClosedEarlyLeavesThePopupOpenForAnotherTry) {
  VideosAnswerLater();
  UIDoubleReward* popup = OpenDouble("ClaimX2DailyBonus");
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  pending(false);
  RunFor(0.5);
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIDoubleReward));
  EXPECT_EQ(doubled + plain + WatchedVideos(), 0);
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  pending(true);
  Step();
  EXPECT_EQ(doubled, 1);
}

TEST_F(DoubleRewardTest, NoVideoShowsTheTipAboveTheButton) {
  UIDoubleReward* popup = OpenDouble("ClaimX2DailyBonus");
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));  // the stand-in has no video
  std::vector<TipText*> tips = engine::FindObjectsOfType<TipText>();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0]->gameObject()->parent(), Child(popup, "Root/BtnX2"));
  EXPECT_EQ(tips[0]->txtMsg->text, "No video available right now.");
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIDoubleReward));
}

TEST_F(DoubleRewardTest, WithoutDataItAsksForAnUnnamedVideoAndSendsCancel) {
  VideosAnswerLater();
  UIDoubleReward* popup = OpenDouble("", false);
  ASSERT_TRUE(Tap(popup, "Root/BtnX2"));
  EXPECT_EQ(placements, std::vector<std::string>{""});
  ASSERT_TRUE(TapBackdrop(popup));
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
  TapBackdrop(popup);
  RunFor(0.5);
  EXPECT_EQ(gemEvents, 1);
  EXPECT_TRUE(popups().IsNoActivePopup());
}

}  // namespace
