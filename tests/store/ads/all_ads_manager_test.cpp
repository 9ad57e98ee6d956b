/*
 * Drives the ad layer from JSON configurations and reads where its requests end up: in the
 * callbacks a caller hears, in the analytics events with their places, or in the calls recorded by
 * the fake networks. The network is chosen from the configuration in place when the ad layer
 * starts, so that has to be set first. The interstitial rules can change later and apply to the
 * next request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_test_support.h"
#include "build/game_settings.h"

namespace {

using ads_test::AdKind;
using ads_test::AdsTest;

// Types 0, 1 and 2 all start the mediation network and only 3 starts mobile ads, so the return
// value is what sets type 1 apart: it is true even though no video is ready. In every row the
// caller hears can-show false once and the completion stays silent.
TEST_F(AdsTest, TheConfigurationChoosesTheNetworkOfTheRun) {
  struct Case {
    int mediationType;
    bool mobileAds;
    bool answer;  // what ShowRewardedVideo returns with no video ready
  };
  for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{2, false, false}, Case{3, true, false}}) {
    SCOPED_TRACE(c.mediationType);
    // A new run per row keeps the init counts and event lists of one network out of the next row.
    NewRun();
    StartAds(R"({"mediation_type": )" + std::to_string(c.mediationType) +
             R"(, "KEY_INTERSTITIAL": "unit-i", "KEY_REWARDED_VIDEO": "unit-r", "IRONSOURCE_APP_KEY": "1a2b3c4d"})");
    EXPECT_EQ(ads().MediationType, c.mediationType);
    RunFor(0.3);  // past the mobile-ads preloads
    Heard heard;
    EXPECT_EQ(AskVideo(heard), c.answer);
    EXPECT_EQ(heard.canShow, std::vector<bool>{false});
    EXPECT_TRUE(heard.finished.empty());
    if (c.mobileAds) {
      EXPECT_EQ(fakes().mobileAds->initializeCalls(), 1);
      EXPECT_TRUE(fakes().mediationAds->inits().empty());
      ASSERT_NE(fakes().mobileAds->Newest(AdKind::Interstitial), nullptr);
      EXPECT_EQ(fakes().mobileAds->Newest(AdKind::Interstitial)->adUnitId(), "unit-i");
      EXPECT_EQ(fakes().mobileAds->Newest(AdKind::RewardedVideo)->adUnitId(), "unit-r");
      ASSERT_FALSE(fakes().mobileAds->loads().empty());
      EXPECT_EQ(fakes().mobileAds->loads()[0].testDeviceIds, std::vector<std::string>{game_settings::kAdsTestDeviceId});
      EXPECT_EQ(Places("Admob_ShowRewardedVideo_Call"), std::vector<std::string>{"GameWinX2"});
    } else {
      EXPECT_EQ(fakes().mobileAds->initializeCalls(), 0);
      ASSERT_EQ(fakes().mediationAds->inits().size(), 1u);
      EXPECT_EQ(fakes().mediationAds->inits()[0].appKey, "1a2b3c4d");
      EXPECT_EQ(fakes().mediationAds->inits()[0].kinds,
                (std::vector<AdKind>{AdKind::Interstitial, AdKind::RewardedVideo}));
      EXPECT_EQ(Places("IRS_ShowRewardedVideo_NoAds"), std::vector<std::string>{"GameWinX2"});
    }
  }
}

// With no start, a request still takes the mediation path and answers true, like type 1 above, yet
// it neither initialises the network nor shows anything.
TEST_F(AdsTest, BeforeTheAdLayerStartsRequestsFindNoVideoOnTheMediationSide) {
  Heard heard;
  EXPECT_TRUE(AskVideo(heard, "HEART_WATCH"));
  EXPECT_TRUE(heard.finished.empty());
  EXPECT_EQ(heard.canShow, std::vector<bool>{false});
  EXPECT_EQ(AdEvents("IRS_"), (std::vector<std::string>{"IRS_ShowRewardedVideo_Call", "IRS_ShowRewardedVideo_NoAds"}));
  EXPECT_TRUE(fakes().mediationAds->inits().empty());
  EXPECT_TRUE(fakes().mediationAds->shownVideos().empty());
}

TEST_F(AdsTest, AnInterstitialTheGateRefusesSendsNothing) {
  StartAds("{}");
  ads().ShowInterstitial("Pause");
  // Four seconds outlast the delayed second try of an accepted interstitial, so a late event would
  // be caught too. The prefix "IR" matches both the IR_ and the IRS_ events.
  RunFor(4);
  EXPECT_TRUE(AdEvents("IR").empty());
  EXPECT_EQ(fakes().mediationAds->interstitialLoads(), 0);

  // Replaced without a new start: with num_show 0 the first counted opportunity, 1, is already
  // above the limit.
  UseConfig(R"({"InterstitialCall": {"Pause": {"can_show": true, "num_show": 0}}})");
  ads().ShowInterstitial("Pause");
  EXPECT_EQ(Places("IR_ShowInterstitial_Call"), std::vector<std::string>{"Pause"});
}

}  // namespace
