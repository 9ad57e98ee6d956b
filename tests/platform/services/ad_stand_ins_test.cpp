/*
 * Tests the desktop ad networks and the overlay on which they show their ads, from loading through
 * the countdown to the reward and the closing. Tests advance time with RunFor or Step and look
 * just before and just after a load delay or countdown runs out. Results are read from several
 * sides: the handlers' calls in order, the text in the draw list, and the steps written to the
 * events file. Both networks show their ads through the same overlay type, so a test can find it
 * and close it early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../ui/ui_helpers.h"
#include "platform/json/json.h"
#include "platform/services/ads/ad_overlay.h"
#include "platform/services/ads/desktop_mediation_ads_network.h"
#include "platform/services/ads/desktop_mobile_ads_network.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using services::AdKind;
using services::AdOverlay;

// The stand-in networks with a load delay of 1 s and ads of 5 s, writing to
// an events file of their own.
class AdStandInsTest : public testing_support::EngineTest {
 protected:
  AdStandInsTest() : events_(std::make_shared<services::EventsLog>(dir_.path() / "events.jsonl")) {}

  testing_support::TempDir dir_;  // before the log: its file lives in it
  std::shared_ptr<services::EventsLog> events_;
  services::StandInAdSettings settings_{1, 5};

  static AdOverlay* Overlay() { return engine::FindObjectOfType<AdOverlay>(); }
  // Takes the text from the draw list, so it reports what would be drawn and not merely what the
  // overlay holds.
  static std::string CountdownShown() {
    for (const auto& item : engine::DrawList::Build())
      if (item.kind == engine::DrawItem::Kind::Text && item.name == "Countdown") return item.text;
    return "<none>";
  }
  static engine::Vector2 CentreOf(engine::Object* o) {
    engine::Rect r = ui_test::WorldRect(o);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // The file holds one JSON object per line; each becomes its network, kind and step joined by
  // spaces, such as "mobile-ads rewarded_video load".
  std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    std::ifstream in(events_->path());
    for (std::string line; std::getline(in, line);) {
      json::Value v = json::Parse(line);
      steps.push_back(v["network"].get<std::string>() + " " + v["kind"].get<std::string>() + " " +
                      v["step"].get<std::string>());
    }
    return steps;
  }
};

TEST_F(AdStandInsTest, TheOverlayCountsDownAboveEverythingAndEndsByItself) {
  engine::Object* below = ui_test::OverlayCanvas("Popup", "UITop", 200);
  // At 2000 by 4000 the button also lies under the point tapped below. If the overlay let that tap
  // through, pressedBelow would become 1.
  engine::Object* button = ui_test::UiObject(below, "Button", ui_test::RectSpec().Size({2000, 4000}));
  button->AddComponent<engine::Image>();
  int pressedBelow = 0;
  button->AddComponent<engine::Button>()->onClick.AddListener([&] { ++pressedBelow; });

  std::vector<bool> closed;
  AdOverlay::Show(AdKind::RewardedVideo, 5, [&](bool toEnd) { closed.push_back(toEnd); });
  EXPECT_EQ(CountdownShown(), "Ad \u2014 5 s");
  const auto items = engine::DrawList::Build();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().object->name(), "Text");  // the close button's label draws last
  engine::EventSystem::Current().Tap({540, 300});  // on the backdrop
  EXPECT_EQ(pressedBelow, 0);

  RunFor(1);
  EXPECT_EQ(CountdownShown(), "Ad \u2014 4 s");
  // Now 4.9 s have passed and 0.1 s is left, which shows as 1: the countdown rounds up. The next
  // 0.2 s carry it past 5 and close the ad with toEnd true.
  RunFor(3.9);
  EXPECT_EQ(CountdownShown(), "Ad \u2014 1 s");
  EXPECT_TRUE(closed.empty());
  RunFor(0.2);
  EXPECT_EQ(closed, std::vector<bool>{true});
  Step();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(CountdownShown(), "<none>");
}

TEST_F(AdStandInsTest, TheCloseButtonEndsTheAdEarlyOnce) {
  std::vector<bool> closed;
  AdOverlay* overlay = AdOverlay::Show(AdKind::Interstitial, 5, [&](bool toEnd) { closed.push_back(toEnd); });
  engine::Object* close = overlay->gameObject()->Find("BtnClose");
  ASSERT_NE(close, nullptr);
  RunFor(1);
  engine::EventSystem::Current().Tap(CentreOf(close));
  EXPECT_EQ(closed, std::vector<bool>{false});
  // A second close, followed by time well past the 5 s, must not call the handler again: the first
  // ending is the only one reported.
  overlay->Close();
  RunFor(6);
  EXPECT_EQ(closed, std::vector<bool>{false});
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdStandInsTest, TheMobileAdsStandInLoadsAfterItsDelayAndRewardsAWatchedVideo) {
  services::DesktopMobileAdsNetwork network(settings_, events_);
  std::vector<services::MobileAdsAdapterStatus> adapters;
  network.Initialize([&](const auto& a) { adapters = a; });
  // The adapters are reported in a later frame, not from inside Initialize.
  EXPECT_TRUE(adapters.empty());
  Step();
  ASSERT_EQ(adapters.size(), 1u);
  EXPECT_TRUE(adapters[0].ready);

  auto ad = network.CreateAd(AdKind::RewardedVideo, "unit-not-logged");
  std::vector<std::string> heard;
  services::MobileAdHandlers h;
  h.onLoaded = [&] { heard.push_back("loaded"); };
  h.onOpening = [&] { heard.push_back("opening"); };
  h.onEarnedReward = [&](const services::MobileAdReward&) { heard.push_back("reward"); };
  h.onClosed = [&] { heard.push_back("closed"); };
  ad->SetHandlers(h);
  ad->LoadAd({});
  RunFor(0.9);
  EXPECT_FALSE(ad->IsLoaded());
  RunFor(0.2);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  // Showing uses the ad up at once: it no longer counts as loaded even while it is still on
  // screen.
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->kind(), AdKind::RewardedVideo);
  RunFor(5.1);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"mobile-ads rewarded_video load", "mobile-ads rewarded_video loaded",
                                               "mobile-ads rewarded_video show", "mobile-ads rewarded_video rewarded",
                                               "mobile-ads rewarded_video closed"}));

  // A video closed early earns nothing; a destroyed ad reports nothing.
  ad->LoadAd({});
  RunFor(1.1);
  ad->Show();
  // The closed handler runs before Close returns, as no frame passes between this call and the
  // check.
  Overlay()->Close();
  EXPECT_EQ(heard.back(), "closed");
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "reward"), 1);
  ad->LoadAd({});
  // Destroyed while the third load is still waiting out its 1 s delay. Two seconds later the count
  // of "loaded" is still 2, from the two earlier loads.
  ad->Destroy();
  RunFor(2);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "loaded"), 2);
  std::ifstream in(events_->path());
  std::string all((std::istreambuf_iterator<char>(in)), {});
  // The unit id passed to CreateAd must not appear anywhere in the events file.
  EXPECT_EQ(all.find("unit-not-logged"), std::string::npos);
}

TEST_F(AdStandInsTest, TheMediationStandInHasVideosOnlyOnceInitialised) {
  auto network = std::make_shared<services::DesktopMediationAdsNetwork>(settings_, events_);
  std::vector<std::string> heard;
  services::MediationAdsHandlers h;
  h.onRewardedOpened = [&] { heard.push_back("opened"); };
  h.onRewarded = [&](const std::string& place) { heard.push_back("reward " + place); };
  h.onRewardedClosed = [&] { heard.push_back("closed"); };
  h.onRewardedShowFailed = [&](const std::string&) { heard.push_back("failed"); };
  h.onInterstitialOpened = [&] { heard.push_back("interstitial opened"); };
  h.onInterstitialClosed = [&] { heard.push_back("interstitial closed"); };
  network->SetHandlers(h);

  network->LoadInterstitial();
  network->ShowRewardedVideo("GameWinX2");
  // Twice the load delay passes, yet the load asked for before Init has no effect. The show is
  // answered by the failure handler, and no overlay opens.
  RunFor(2);
  EXPECT_FALSE(network->IsRewardedVideoAvailable());
  EXPECT_FALSE(network->IsInterstitialReady());
  EXPECT_EQ(heard, std::vector<std::string>{"failed"});
  EXPECT_EQ(Overlay(), nullptr);

  // No call asks for a video here: Init starts the first load itself, and the next one follows
  // after a video has closed.
  network->Init("0a0b0c0d", {AdKind::Interstitial, AdKind::RewardedVideo});
  RunFor(1.1);
  ASSERT_TRUE(network->IsRewardedVideoAvailable());
  network->ShowRewardedVideo("GameWinX2");
  EXPECT_FALSE(network->IsRewardedVideoAvailable());
  RunFor(5.1);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "opened", "reward GameWinX2", "closed"}));
  RunFor(1.1);
  EXPECT_TRUE(network->IsRewardedVideoAvailable());  // the next one, by itself

  network->LoadInterstitial();
  RunFor(1.1);
  ASSERT_TRUE(network->IsInterstitialReady());
  network->ShowInterstitial("Pause");
  RunFor(1);
  // Cut short after 1 of its 5 s, an interstitial still reports its closing.
  Overlay()->Close();
  EXPECT_EQ(heard.back(), "interstitial closed");
  EXPECT_FALSE(network->IsInterstitialReady());
}

// The networks of a run come with the machine's settings.
TEST_F(AdStandInsTest, TheDesktopNetworksTakeTheirTimingFromTheSettings) {
  const services::DesktopSettings saved = services::GetDesktopSettings();
  services::DesktopSettings quick = saved;
  quick.adLoadDelaySeconds = 0.5;
  quick.adSeconds = 2;
  quick.eventsLogFile = events_->path();
  services::SetDesktopSettings(quick);
  // With the current network cleared, the next MediationAds call supplies one that uses the quick
  // settings. The saved settings are back before Init, so the 0.5 s load and 2 s ad below show
  // that the timing is fixed when the network is obtained, not when it is used.
  services::SetMediationAds(nullptr);
  auto network = services::MediationAds();
  services::SetDesktopSettings(saved);

  network->Init("0a0b0c0d", {AdKind::RewardedVideo});
  RunFor(0.6);
  ASSERT_TRUE(network->IsRewardedVideoAvailable());
  network->ShowRewardedVideo("HEART_WATCH");
  EXPECT_EQ(CountdownShown(), "Ad \u2014 2 s");
  RunFor(2.1);
  EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
