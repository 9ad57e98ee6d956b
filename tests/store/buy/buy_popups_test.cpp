// Lives and boosters bought for gems (or a life for a watched video), and
// the not-enough-gems popup when gems fall short.
#include <gtest/gtest.h>

#include "foundation/currency/currency_manager.h"
#include "foundation/lives/heart_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/top_bar/top_bar_manager.h"
#include "store/ads/all_ads_manager.h"
#include "store/buy/buy_boost_controller.h"
#include "store/buy/buy_heart_controller.h"
#include "store/shop/iap_small_controller.h"
#include "store/store_test_support.h"

namespace {

// Opens the life and booster popups over the store fixture and presses their buttons as a player
// would. Balances are set before opening, and each test then compares gems, lives or boosters with
// what the popup should have taken and given.
class BuyPopupsTest : public store_test::StoreTest {
 protected:
  BuyHeartController* OpenHearts() {
    auto* popup = dynamic_cast<BuyHeartController*>(Open(UIConstants::UIBuyHeart));
    Step();
    return popup;
  }
  BuyBoostController* OpenBooster(BoostType type) {
    // The booster type is passed in the opening callback, so the popup is filled before the step
    // that follows and before a test reads its texts.
    auto* popup = dynamic_cast<BuyBoostController*>(popups().OpenPopup(
        UIConstants::UIBuyBoost, [type](UIPopup* p) { static_cast<BuyBoostController*>(p)->Init(type); }));
    Step();
    return popup;
  }
  // The gems the not-enough-gems popup was opened for, told by its first offered pack.
  int SmallShopFirstPack() {
    auto* small = dynamic_cast<IAPSmallController*>(Entry(UIConstants::UISmallIAP));
    // Zero stands for no small shop, no cards or a first card without data, so a comparison with a
    // real pack id fails cleanly instead of crashing.
    return small && !small->cards.empty() && small->cards[0]->data ? small->cards[0]->data->id : 0;
  }
  static void SetHearts(int n) { DataManager::Get()->currency.SetHearts(n); }
  // A closing popup keeps its entry for a while, so the entry alone does not prove that it is
  // still on show.
  bool Showing(const std::string& path) { return Entry(path) != nullptr && !Entry(path)->isHiding(); }
};

TEST_F(BuyPopupsTest, LivesForExactlyTheirPriceLeaveNoGems) {
  SetHearts(0);
  // Exactly the price: the purchase must accept equality, and 50 - 50 leaves 0.
  SetGems(50);  // the built-in price
  BuyHeartController* popup = OpenHearts();
  EXPECT_EQ(popup->txtCost->text, "50");
  ASSERT_TRUE(popup->btnBuy->Click());
  EXPECT_EQ(HeartManager::GetHeart(), 5);
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(Events("GemChange").size(), 1u);
  // Time for the closing popup to finish and its entry to be removed.
  RunFor(0.5);
  EXPECT_EQ(Entry(UIConstants::UIBuyHeart), nullptr);
}

TEST_F(BuyPopupsTest, OneGemShortSpendsNothingAndOffersPacksForTheFullPrice) {
  SetHearts(0);
  SetGems(49);
  BuyHeartController* hearts = OpenHearts();
  ASSERT_TRUE(hearts->btnBuy->Click());
  EXPECT_EQ(Gems(), 49);
  EXPECT_EQ(HeartManager::GetHeart(), 0);
  // The pack is chosen by the whole price, not by the one gem missing, which would have led to
  // pack 1. A price equal to a pack's gems moves on to the next pack: 50 is not below 50, so pack
  // 2 comes first.
  EXPECT_EQ(SmallShopFirstPack(), 2) << "50 gems needed: from pack 1's 50 up to pack 2's 120";
  EXPECT_TRUE(Showing(UIConstants::UIBuyHeart)) << "it stays under the small shop";
  // Removed so that the next lookup finds the shop opened for the booster and not this one with
  // its old packs.
  Entry(UIConstants::UISmallIAP)->Release();

  // The Rocket costs 25 gems for 3.
  SetGems(24);
  // The starting stock is not assumed to be zero, so the tests compare with what was there before.
  const int rockets = CurrencyManager::GetBoosterQuantity(BoostType::Rocket);
  BuyBoostController* booster = OpenBooster(BoostType::Rocket);
  ASSERT_TRUE(booster->btnBuy->Click());
  EXPECT_EQ(Gems(), 24);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Rocket), rockets);
  EXPECT_EQ(SmallShopFirstPack(), 1) << "25 gems needed: below pack 1's 50";
  EXPECT_TRUE(Showing(UIConstants::UIBuyBoost));
}

TEST_F(BuyPopupsTest, ABoosterPackageForItsPriceWithTheGemsInTheTopBar) {
  SetGems(25);
  const int rockets = CurrencyManager::GetBoosterQuantity(BoostType::Rocket);
  BuyBoostController* popup = OpenBooster(BoostType::Rocket);
  EXPECT_EQ(popup->txtTitle->text, "Rocket");
  EXPECT_EQ(popup->txtQuantity->text, "x3");
  EXPECT_EQ(popup->txtPrice->text, "25");
  // The popup adds one top bar configuration while it is open and takes it away as soon as the
  // purchase goes through, without waiting for the closing to end.
  ASSERT_EQ(TopBarManager::Instance()->topBarConfigs.size(), 1u);
  EXPECT_TRUE(TopBarManager::Instance()->topBarConfigs.back().showGem);
  ASSERT_TRUE(popup->btnBuy->Click());
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Rocket), rockets + 3);
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(Events("Boost"), std::vector<std::string>{"BoostEarn"});
  EXPECT_TRUE(TopBarManager::Instance()->topBarConfigs.empty());
  ASSERT_TRUE(popup->btnBuy->Click());  // closing: a second press buys nothing
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Rocket), rockets + 3);
}

TEST_F(BuyPopupsTest, ABoosterWithoutARowLeavesThePopupUnfilledAndSellsNothing) {
  // An empty table makes the lookup fail for every booster. With 100 gems in hand, a lack of gems
  // cannot be what stops the sale.
  TableManager::Instance()->tableBooster = std::make_shared<TableBooster>();
  SetGems(100);
  BuyBoostController* popup = OpenBooster(BoostType::Genie);
  EXPECT_FALSE(popup->boostData.has_value());
  ASSERT_TRUE(popup->btnBuy->Click());
  EXPECT_EQ(Gems(), 100);
  EXPECT_TRUE(Showing(UIConstants::UIBuyBoost));
}

TEST_F(BuyPopupsTest, AWatchedVideoGivesALifeAndAnUnwatchedOneNothing) {
  // The network has to be started before the watch button can lead to a video.
  ExternalModules::AllAdsManager::Instance()->DoStart();
  fakes().mediationAds->rewardedAvailable = true;
  SetHearts(0);
  BuyHeartController* popup = OpenHearts();

  ASSERT_TRUE(popup->btnWatch->Click());
  ASSERT_EQ(fakes().mediationAds->shownVideos(), std::vector<std::string>{"HEART_WATCH"});
  fakes().mediationAds->PlayRewarded(false);
  // The result is delivered at the end of a frame, so frames must run before the absence of a life
  // means anything.
  RunFrames(2);
  EXPECT_EQ(HeartManager::GetHeart(), 0);
  EXPECT_TRUE(Showing(UIConstants::UIBuyHeart));
  // This score counts videos watched to the end: it stays at 0 here and becomes 1 after the
  // rewarded one.
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(4)->score, 0);

  // The second video needs its own availability. The same popup is used again, because an
  // unwatched video leaves it open.
  fakes().mediationAds->rewardedAvailable = true;
  ASSERT_TRUE(popup->btnWatch->Click());
  fakes().mediationAds->PlayRewarded(true);
  RunFrames(2);
  EXPECT_EQ(HeartManager::GetHeart(), 1);
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(4)->score, 1) << "a watched video counts";
  EXPECT_FALSE(Showing(UIConstants::UIBuyHeart));

  // Without the internet no video is asked for; buying for gems still works.
  fakes().reachability->reachability = services::NetworkReachability::NotReachable;
  // Lives stand at 1 from the video, so the purchase further down brings them to 1 + 5 = 6.
  SetGems(50);
  BuyHeartController* offline = OpenHearts();
  ASSERT_TRUE(offline->btnWatch->Click());
  // Still the two videos from before: offline, the press opens a message box and never reaches the
  // network.
  EXPECT_EQ(fakes().mediationAds->shownVideos().size(), 2u);
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIMsgBox));
  ASSERT_TRUE(offline->btnBuy->Click());
  EXPECT_EQ(HeartManager::GetHeart(), 6) << "lives + 5, also past the cap when not full";
}

}  // namespace
