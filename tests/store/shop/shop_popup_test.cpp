// The shop popup: its card plan, view more, closing, and a card bought
// through the purchase gateway and the reward box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/preferences_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_openers.h"
#include "store/shop/bundle_controller.h"
#include "store/shop/shop_controller.h"
#include "store/store_test_support.h"

namespace {

using services::PurchaseOutcome;

GameRewardItem Reward(RewardType type, int n) { return GameRewardItem(type, n, 0, 0); }

// Layout tests install small made-up tables with UseRows before opening the shop, while purchase
// tests keep the built-in tables and make the catalogue ready, because only listed products reach
// the gateway.
class ShopPopupTest : public store_test::StoreTest {
 protected:
  // `bundles` bundle rows and `packs` gem-pack rows of 10, 20 ... gems.
  static void UseRows(int bundles, int packs) {
    // Ids count from 1 while cards and slots are indexed from 0, so the pack at index 3 has id 4.
    // Both tables are replaced as a whole and must be in place before OpenShop, which lays out the
    // cards from them.
    auto bundleTable = std::make_shared<TableBundleItem>();
    for (int i = 1; i <= bundles; ++i) {
      BundleItemData row;
      row.id = i;
      row.productId = "bundle_" + std::to_string(i);
      row.rewards = std::vector<GameRewardItem>{Reward(RewardType::Gem, i)};
      bundleTable->configs.push_back(row);
    }
    auto packTable = std::make_shared<TableIAPItem>();
    for (int i = 1; i <= packs; ++i) {
      IAPItemData row;
      row.id = i;
      row.productId = "pack_" + std::to_string(i);
      row.rewards = std::vector<GameRewardItem>{Reward(RewardType::Gem, 10 * i)};
      packTable->configs.push_back(row);
    }
    TableManager::Instance()->tableBundleItem = bundleTable;
    TableManager::Instance()->tableIAPItem = packTable;
  }
  ShopController* OpenShop(bool allCards = false) {
    UIUtils::OpenShop(nullptr, allCards);
    Step();  // the popup's buttons are wired at its first frame
    return ShopController::Instance();
  }
  static BundleController& Cards(ShopController* shop) { return *shop->bundleController; }
  // The cards in row order: bundles, then gem packs.
  static std::vector<BundleBase*> Row(ShopController* shop) {
    // Holds bare pointers to cards that the controller owns, so the result is good only while the
    // shop is open. With 5 bundles and 7 packs, indices 0 to 4 are bundles and 5 to 8 are pack
    // cards.
    std::vector<BundleBase*> row;
    for (auto& c : Cards(shop).listBundleItems) row.push_back(c.get());
    for (auto& c : Cards(shop).listBundleSmallItems) row.push_back(c.get());
    return row;
  }
  // A missing object counts as hidden, so a negated check passes for it too.
  static bool Shown(const engine::Ref<engine::Object>& o) { return o.get() && o->activeSelf(); }
};

TEST_F(ShopPopupTest, FiveBundlesAndSevenPacksShowFourCardsFirstAndEveryCardAfterViewMore) {
  UseRows(5, 7);
  ShopController* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  std::vector<BundleBase*> row = Row(shop);
  // Packs sit two to a card, so seven packs need four cards, the last of them half empty.
  ASSERT_EQ(row.size(), 9u) << "5 bundle cards and 4 gem-pack cards";
  // Delays are counted over the visible cards only, 0.08 s apart. Row index 5 is the third card
  // shown and waits 0.16 s, not the 0.40 s its index would give.
  const std::vector<float> firstDelays = {0, 0.08f, 0.16f, 0.24f};
  const std::vector<int> first = {0, 1, 5, 6};  // bundles 0 and 1, then packs (0, 1) and (2, 3)
  for (size_t i = 0; i < row.size(); ++i) {
    SCOPED_TRACE("card " + std::to_string(i));
    auto at = std::find(first.begin(), first.end(), static_cast<int>(i));
    EXPECT_EQ(row[i]->gameObject()->activeSelf(), at != first.end());
    if (at != first.end()) {
      EXPECT_FLOAT_EQ(row[i]->timeDelayShow, firstDelays[at - first.begin()]);
    }
  }
  auto* secondPair = dynamic_cast<BundleSmallItem*>(row[6]);
  IAPItem& viewMore = *secondPair->iapItem2;
  EXPECT_TRUE(Shown(viewMore.viewMore) && !Shown(viewMore.itemRoot)) << "pack 3 shows the view-more face";
  // The slot keeps its pack while the view-more face covers it, which is how the pack can come
  // back after the tap.
  EXPECT_EQ(viewMore.data->id, 4);

  // Each card appears after its delay, in real time.
  RunFor(0.2);
  EXPECT_TRUE(Shown(row[5]->root));
  EXPECT_FALSE(Shown(row[6]->root));
  RunFor(0.1);
  EXPECT_TRUE(Shown(row[6]->root));

  ASSERT_TRUE(viewMore.btnViewMore->Click());
  for (size_t i = 0; i < row.size(); ++i) {
    SCOPED_TRACE("card " + std::to_string(i));
    EXPECT_TRUE(row[i]->gameObject()->activeSelf());
    // With all nine cards visible the delays are dealt out again by row index, up to 0.64 s for
    // the last card.
    EXPECT_FLOAT_EQ(row[i]->timeDelayShow, 0.08f * static_cast<float>(i));
  }
  EXPECT_TRUE(Shown(viewMore.itemRoot) && !Shown(viewMore.viewMore)) << "pack 3 is back";
  IAPItem& lastSlot = *dynamic_cast<BundleSmallItem*>(row[8])->iapItem2;
  EXPECT_FALSE(lastSlot.data.has_value()) << "the seventh pack leaves the last slot empty";
  EXPECT_TRUE(Shown(lastSlot.itemRoot));
  // Calls the handler directly instead of clicking, so the check reaches the handler's own
  // treatment of a slot without data.
  lastSlot.OnClickBtnBuy();
  EXPECT_TRUE(gateway().requests().empty()) << "an empty slot sells nothing";
}

TEST_F(ShopPopupTest, ClosingWithNineCardsWaitsForTheirAnimationsThenAsksForTheShopInterstitial) {
  UseRows(5, 7);
  // Lets the interstitial's condition pass; otherwise the counter at the end could stay at 0 for a
  // reason unrelated to closing.
  TableManager::Instance()->tableAds.adsConfig.InterstitialCondition.default_can_show = 1;
  TopBarManager::Instance()->ShowTopBarGem(false);  // a popup below the shop keeps its configuration
  ShopController* shop = OpenShop(true);
  // One configuration for the popup below and one for the shop. Closing must take off exactly one,
  // even when a second close arrives.
  ASSERT_EQ(TopBarManager::Instance()->topBarConfigs.size(), 2u);
  RunFor(1);
  ASSERT_TRUE(Tap(shop, "BtnClose"));
  EXPECT_EQ(TopBarManager::Instance()->topBarConfigs.size(), 1u) << "the top bar returns at the tap";
  ASSERT_TRUE(TapBackdrop(shop));  // a second close while the cards go changes nothing
  EXPECT_EQ(TopBarManager::Instance()->topBarConfigs.size(), 1u);
  // The two waits bracket the closing: the shop is still there 0.70 s after the tap and gone by
  // 0.75 s. A change to the card count or the animation times moves this limit.
  RunFor(0.70);
  EXPECT_NE(ShopController::Instance(), nullptr);
  // Still 0 while the cards animate, so the request for the interstitial is tied to the end of the
  // closing and not to the tap.
  EXPECT_EQ(PreferencesManager::GetInt("AdPlace_Shop", 0), 0);
  RunFor(0.05);
  EXPECT_EQ(ShopController::Instance(), nullptr);
  EXPECT_EQ(Entry(UIConstants::UIShop), nullptr);
  EXPECT_EQ(PreferencesManager::GetInt("AdPlace_Shop", 0), 1) << "the interstitial is asked for once the shop is gone";
}

TEST_F(ShopPopupTest, ABundleCardShowsTheSlotsOfItsRewardsAndIsBoughtThroughTheRewardBox) {
  ReadyCatalogue();
  ShopController* shop = OpenShop();
  BundleItem& starter = *Cards(shop).listBundleItems[0];  // gems 100, coins 1000, 2 super staff, 1 h unlimited lives
  EXPECT_EQ(TextAt(&starter, "Face/Name"), "Starter Bundle");
  EXPECT_EQ(starter.txtPrice->text, "$2.99");
  std::vector<std::string> shownSlots;
  // Each visible slot is written as its reward type's number and its text, for example "2:x2".
  // Gems and coins show a plain number, staff a count with an x, and unlimited lives a duration.
  for (auto& slot : starter.listGameItems)
    if (slot->gameObject()->activeSelf())
      shownSlots.push_back(std::to_string(static_cast<int>(slot->type)) + ":" + slot->txtNum->text);
  EXPECT_EQ(shownSlots, (std::vector<std::string>{"0:1000", "1:100", "2:x2", "7:1h"})) << "slots without a reward hide";

  SetGems(5);
  ASSERT_TRUE(starter.btnBuy->Click());
  ASSERT_EQ(gateway().requests().size(), 1u);
  EXPECT_EQ(gateway().requests()[0].productId, "local.hotel.bundle_1");
  // A cancelled purchase opens no reward box and leaves the card usable, so the second click below
  // can ask the gateway again.
  gateway().Answer(PurchaseOutcome::Cancelled);
  EXPECT_TRUE(RewardBoxes().empty());
  EXPECT_EQ(Gems(), 5);

  ASSERT_TRUE(starter.btnBuy->Click());
  gateway().Answer(PurchaseOutcome::Approved);
  EXPECT_EQ(RewardBoxes().size(), 1u);
  // 5 gems from before plus the bundle's 100, although the box has not been claimed yet.
  EXPECT_EQ(Gems(), 105) << "the reward box credits at once";
  EXPECT_EQ(Packs(), 1);
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(7)->score, 1) << "counted for the achievements";
  // One entry for each kind of currency or item credited, all with the same source, so the whole
  // bundle can be traced back to one purchase.
  EXPECT_EQ(Parameter("change_type"), std::vector<std::string>(3, "BUY_IAP_BUNDLE")) << "gems, coins, boosters";
  EXPECT_EQ(Parameter("detail").front(), "local.hotel.bundle_1");
  EXPECT_EQ(Parameter("location").front(), "Map");
  // Searched for instead of comparing the whole log, because other lines may be present; the
  // success line is written through the error log.
  EXPECT_NE(std::find(log().Errors().begin(), log().Errors().end(), "OnSuccess"), log().Errors().end());
}

TEST_F(ShopPopupTest, AGemPackIsSoldThroughTheOpenShop) {
  ReadyCatalogue();
  ShopController* shop = OpenShop();
  IAPItem& pack = *Cards(shop).listBundleSmallItems[0]->iapItem;
  // Covers the longest delay of the first four cards, 0.24 s, so the pack's card is up before its
  // texts are read.
  RunFor(0.3);  // the card has appeared
  EXPECT_EQ(pack.txtGem->text, "50");
  EXPECT_EQ(pack.txtPrice->text, "$0.99");
  SetGems(0);
  ASSERT_TRUE(pack.btnBuy->Click());
  gateway().Answer(PurchaseOutcome::Approved);
  EXPECT_EQ(Gems(), 50);
  // A gem pack reports its own source, apart from the BUY_IAP_BUNDLE of the bundle cards, and
  // makes a single entry because it holds gems alone.
  EXPECT_EQ(Parameter("change_type"), std::vector<std::string>{"BUY_IAP_GEM"});
  EXPECT_EQ(Events("TOTAL_IAP_"), std::vector<std::string>{"TOTAL_IAP_1"});
}

}  // namespace
