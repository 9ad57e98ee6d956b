// The not-enough-gems popup: which two packs a shortfall is offered, the
// popup's cards, a pack bought in it and its way to the whole shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/popups/ui_constants.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_openers.h"
#include "store/shop/bundle_controller.h"
#include "store/shop/iap_small_controller.h"
#include "store/shop/iap_small_offer.h"
#include "store/shop/shop_controller.h"
#include "store/store_test_support.h"

namespace {

// The offer is chosen by a pack's id and its gems, so the other fields keep their defaults.
IAPItemData Pack(int id, int gems) {
  IAPItemData pack;
  pack.id = id;
  pack.rewards = std::vector<GameRewardItem>{GameRewardItem(RewardType::Gem, gems, 0, 0)};
  return pack;
}

// The check packs are ids whose gem amounts serve as bounds. Type -1 covers a need below the first
// check pack; type 0 covers a need from the first, inclusive, up to the second, exclusive. The
// show packs are the ids to offer, with -1 for none.
IAPSmallData Rule(int type, int check1, int check2, int show1, int show2) {
  IAPSmallData row;
  row.type = type;
  row.check_pack1 = check1;
  row.check_pack2 = check2;
  row.show_pack1 = show1;
  row.show_pack2 = show2;
  return row;
}

// The ids of the offered packs; 0 for none.
std::pair<int, int> Offer(int need, const std::vector<IAPSmallData>& rows, const std::vector<IAPItemData>& packs) {
  // A missing pack becomes id 0, which no pack in these tests uses, so an offer can be compared as
  // a plain pair of numbers.
  auto [a, b] = ChooseSmallIAPOffer(need, rows, packs);
  return {a ? a->id : 0, b ? b->id : 0};
}

TEST(SmallIAPOfferTest, TheLastRowCoveringTheNeedChoosesElseTheLastTwoPacks) {
  // Packs A (100 gems), B, C (500) bound the ranges; X, Y, Z and W are offered.
  const std::vector<IAPItemData> packs = {Pack(1, 100), Pack(2, 200), Pack(3, 500), Pack(4, 10),
                                          Pack(5, 20),  Pack(6, 30),  Pack(7, 40)};
  // With these packs `below` covers needs under 100 and `between` covers 100 to 499, so a need of
  // 500 matches neither row.
  const IAPSmallData below = Rule(-1, 1, 2, 4, 5), between = Rule(0, 1, 3, 5, 6);
  // A second pack of -1 makes the winning row fall back to the last two packs, even when an
  // earlier row matched with a complete pair. An id that is set but unknown, such as 42, causes no
  // fallback and just leaves its place empty.
  struct Case {
    const char* name;
    int need;
    std::vector<IAPSmallData> rows;
    std::pair<int, int> offered;
  } cases[] = {
      {"below the first check pack", 99, {below, between}, {4, 5}},
      {"at the lower bound", 100, {below, between}, {5, 6}},
      {"at the upper bound: no row", 500, {below, between}, {6, 7}},
      {"a later match wins", 50, {below, Rule(-1, 1, 2, 7, 6)}, {7, 6}},
      {"a winning row without a second pack", 50, {below, Rule(-1, 1, 2, 4, -1)}, {6, 7}},
      {"a row whose check pack is missing is skipped", 50, {Rule(-1, 9, 2, 4, 5)}, {6, 7}},
      {"an offered id that is no pack", 50, {Rule(-1, 1, 2, 4, 42)}, {4, 0}},
      {"no rows", 50, {}, {6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fallback goes by position in the table and not by gems: packs 6 and 7 hold just 30 and
    // 40 gems, yet they are offered for a need of 500.
    EXPECT_EQ(Offer(c.need, c.rows, packs), c.offered);
  }
}

TEST(SmallIAPOfferTest, AShortPackTableOffersWhatItHas) {
  // A lone pack takes the first place and leaves the second empty; an empty table offers nothing
  // at all. Both have to work without reading past the start of the list.
  EXPECT_EQ(Offer(50, {}, {Pack(1, 100)}), (std::pair<int, int>{1, 0}));
  EXPECT_EQ(Offer(50, {}, {}), (std::pair<int, int>{0, 0}));
}

class SmallIAPPopupTest : public store_test::StoreTest {
 protected:
  // Steps one frame before handing the popup out, so its buttons can be clicked. Gives null if the
  // popup did not open, which is why callers check before use.
  IAPSmallController* OpenSmall(int need) {
    UIUtils::OpenSmallIAP(need);
    Step();
    return dynamic_cast<IAPSmallController*>(Entry(UIConstants::UISmallIAP));
  }
};

TEST_F(SmallIAPPopupTest, TwoFittingPacksAndTheWayToTheWholeShop) {
  ReadyCatalogue();
  IAPSmallController* popup = OpenSmall(60);  // between packs 1 (50 gems) and 2 (120): packs 2 and 3
  ASSERT_NE(popup, nullptr);
  // Two cards for the offered packs and a third that carries no pack and only leads to the whole
  // shop.
  ASSERT_EQ(popup->cards.size(), 3u);
  EXPECT_EQ(popup->cards[0]->txtGem->text, "120");
  EXPECT_EQ(popup->cards[0]->txtPrice->text, "$1.99");
  EXPECT_EQ(popup->cards[1]->txtGem->text, "320");
  EXPECT_FALSE(popup->cards[2]->data.has_value());
  EXPECT_TRUE(popup->cards[2]->viewMore->activeSelf());
  EXPECT_FALSE(popup->cards[0]->viewMore->activeSelf());
  // Refers into the list of configurations, so it is read before the click below, which takes this
  // entry off the list.
  const TopBarConfig& bar = TopBarManager::Instance()->topBarConfigs.back();
  EXPECT_TRUE(bar.showGem && !bar.showCoin && !bar.showHeart && !bar.showAddGem);

  ASSERT_TRUE(popup->cards[2]->btnViewMore->Click());
  // Time for the small popup to go and the shop to open in its place.
  RunFor(0.5);
  EXPECT_EQ(Entry(UIConstants::UISmallIAP), nullptr);
  ShopController* shop = ShopController::Instance();
  ASSERT_NE(shop, nullptr);
  // This way in shows the whole shop at once: all cards are active and no second slot is covered,
  // unlike the shop's normal opening with four cards.
  for (auto& card : shop->bundleController->listBundleItems) EXPECT_TRUE(card->gameObject()->activeSelf());
  for (auto& card : shop->bundleController->listBundleSmallItems) {
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_FALSE(card->iapItem2->viewMore->activeSelf()) << "no view-more face";
  }
  // A count of 2 would mean that the small popup left its configuration behind under the shop's.
  EXPECT_EQ(TopBarManager::Instance()->topBarConfigs.size(), 1u) << "the small shop's bar went, the shop's came";
}

TEST_F(SmallIAPPopupTest, APackIsBoughtInThePopupWhichStaysOpenAndNeedsTheInternet) {
  ReadyCatalogue();
  SetGems(10);
  IAPSmallController* popup = OpenSmall(40);
  fakes().reachability->reachability = services::NetworkReachability::NotReachable;
  // The click itself is accepted, since the button stays active without a connection; the purchase
  // stops before the gateway and a notice is shown instead.
  ASSERT_TRUE(popup->cards[0]->btnBuy->Click());
  EXPECT_TRUE(gateway().requests().empty());
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIMsgBox)) << "the no-internet notice";

  fakes().reachability->reachability = services::NetworkReachability::ReachableViaLocalAreaNetwork;
  // The same card works again once the network is back, so the refused attempt left no purchase
  // waiting.
  ASSERT_TRUE(popup->cards[0]->btnBuy->Click());
  gateway().Answer(services::PurchaseOutcome::Approved);
  // The 10 gems from before plus the first pack's 50.
  EXPECT_EQ(Gems(), 60);
  EXPECT_EQ(Parameter("change_type"), std::vector<std::string>{"BUY_IAP_SMALL"});
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(7)->score, 1);
  // Compared with the pointer from before the purchase, so a popup that was closed and opened
  // again would most likely not pass for one that stayed open.
  EXPECT_EQ(Entry(UIConstants::UISmallIAP), popup);
}

}  // namespace
