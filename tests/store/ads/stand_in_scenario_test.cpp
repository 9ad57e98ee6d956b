// The double-reward popup against this machine's ad network stand-ins, as a
// person meets it: the overlay covers the screen, counts down and pays the
// doubled reward when it runs out; closed early, the popup waits for
// another try.

#include <gtest/gtest.h>

#include <string>

#include "../../platform/ui/ui_helpers.h"
#include "ads_test_support.h"
#include "platform/resources/paths.h"
#include "platform/services/ads/ad_overlay.h"
#include "platform/services/services.h"
#include "platform/ui/event_system.h"
#include "screens/rewards/ui_double_reward.h"
#include "support/temp_dir.h"

namespace {

class StandInScenarioTest : public ads_test::AdsTest {
 protected:
  void SetUp() override {
    engine::Paths::SetPersistentDataPath(dir_.path());  // the stand-ins' events file
    AdsTest::SetUp();
    services::SetMobileAds(nullptr);  // this machine's stand-ins from here on
    services::SetMediationAds(nullptr);
  }
  void TearDown() override {
    AdsTest::TearDown();
    engine::Paths::SetPersistentDataPath(engine::Paths::DefaultPersistentDataPath());
  }

  UIDoubleReward* OpenDouble() {
    UIPopup* p = PopupManager::Instance()->OpenPopup(UIConstants::UIDoubleReward, [&](UIPopup* popup) {
      static_cast<UIDoubleReward*>(popup)->InitData([this] { ++doubled; }, [this] { ++plain; }, "ClaimX2Achievement");
    });
    Step();
    return static_cast<UIDoubleReward*>(p);
  }
  // A tap at the middle of the object, through the hit test as a person taps.
  static void TapOn(engine::Object* o) {
    engine::Rect r = ui_test::WorldRect(o);
    engine::EventSystem::Current().Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  static services::AdOverlay* Overlay() { return engine::FindObjectOfType<services::AdOverlay>(); }

  testing_support::TempDir dir_;
  int doubled = 0;
  int plain = 0;
};

TEST_F(StandInScenarioTest, TheOverlayPaysTheDoubledRewardWhenItRunsOutOnEitherNetwork) {
  for (int mediationType : {1, 3}) {
    SCOPED_TRACE(mediationType);
    NewRun();
    services::SetMobileAds(nullptr);
    services::SetMediationAds(nullptr);
    doubled = plain = 0;
    StartAds(R"({"mediation_type": )" + std::to_string(mediationType) + "}");
    RunFor(1.5);  // the stand-in has loaded its video
    UIDoubleReward* popup = OpenDouble();
    TapOn(popup->gameObject()->Find("Root/BtnX2"));
    ASSERT_TRUE(driver().RunUntil([] { return Overlay() != nullptr; }, 1));
    EXPECT_EQ(Overlay()->kind(), services::AdKind::RewardedVideo);
    TapOn(popup->gameObject()->Find("Root/BtnNoThanks"));  // covered by the ad
    EXPECT_EQ(plain, 0);
    RunFor(4.9);
    EXPECT_EQ(doubled, 0);
    ASSERT_TRUE(driver().RunUntil([&] { return doubled == 1; }, 0.5));
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(DataManager::Get()->achievement.GetModel(4)->score, 1);
    RunFor(0.5);
    EXPECT_TRUE(PopupManager::Instance()->IsNoActivePopup());
  }
}

TEST_F(StandInScenarioTest, ClosingTheOverlayEarlyLeavesThePopupForAnotherTry) {
  StartAds("{}");
  RunFor(1.5);
  UIDoubleReward* popup = OpenDouble();
  TapOn(popup->gameObject()->Find("Root/BtnX2"));
  ASSERT_NE(Overlay(), nullptr);
  RunFor(2);
  TapOn(Overlay()->gameObject()->Find("BtnClose"));
  RunFor(0.5);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(doubled + plain, 0);
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIDoubleReward));

  RunFor(1.1);  // the next video has loaded
  TapOn(popup->gameObject()->Find("Root/BtnX2"));
  RunFor(5.5);
  EXPECT_EQ(doubled, 1);
}

}  // namespace
