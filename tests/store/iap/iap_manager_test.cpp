// The price table from the product catalogue, and what a bought pack does:
// the purchase gateway first, then the grant and its bookkeeping.
#include "store/iap/iap_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/preferences_manager.h"
#include "online/analytics/adjust_controller.h"
#include "platform/preferences/preferences.h"
#include "store/store_test_support.h"

namespace {

using services::PurchaseOutcome;

// Each purchase is driven in two halves: Buy makes the request, and gateway().Answer delivers the
// outcome later, so a test can inspect the state in between. The screen's action here only counts,
// which makes a missing or a double grant show up as a wrong number.
class IAPManagerTest : public store_test::StoreTest {
 protected:
  IAPManager& iap() { return *IAPManager::Instance(); }
  // Buys `id` at `price`, counting the grants in `granted`.
  void Buy(const std::string& id, float price, std::vector<std::string>* order = nullptr) {
    // The action runs when the gateway answers, not inside this call, so the vector behind `order`
    // must still be alive at that time.
    iap().BuyProduct(
        id,
        [this, order] {
          ++granted;
          // Packs() is read inside the grant, so the text holds the pack counter as it stood
          // before the manager's own bookkeeping for this purchase.
          if (order) order->push_back("grant packs=" + std::to_string(Packs()));
        },
        price, "IAP");
  }
  int granted = 0;
};

TEST_F(IAPManagerTest, PricesComeFromTheCatalogueOnceItIsReadyAndAreBuiltAgainWhenTheTableIsEmpty) {
  int notices = 0;
  // Kept in a variable because the same action has to be handed to UnsubscribeIAPEvent; it refers
  // to the local `notices`, so it must not stay subscribed after the test.
  auto counter = engine::Action<>::Keyed(this, [&notices] { ++notices; });
  IAPManager::SubscribeIAPEvent(counter);

  EXPECT_EQ(iap().GetIAPData("local.hotel.gem_pack_1").price, "") << "nothing before the catalogue is ready";
  EXPECT_FALSE(iap().IsInited);
  ASSERT_EQ(fakes().productCatalogue->initializeCalls(), 1);
  const auto& asked = fakes().productCatalogue->requested();
  EXPECT_EQ(asked.size(), 18u) << "bundles, gem packs, the starter packs of each hotel and the seasonal offer";
  EXPECT_EQ(asked.front().id, "local.hotel.bundle_1");
  EXPECT_EQ(asked.front().title, "Starter Bundle");
  // The expected value is a float widened to double because the price carries float precision. The
  // double 2.99 differs from it by about 1e-8, far more than EXPECT_DOUBLE_EQ tolerates.
  EXPECT_DOUBLE_EQ(asked.front().usdPrice, 2.99f);

  fakes().productCatalogue->MakeReady("EUR");
  EXPECT_TRUE(iap().IsInited);
  EXPECT_EQ(notices, 1);
  const IAPData pack = iap().GetIAPData("local.hotel.gem_pack_1");
  EXPECT_EQ(pack.price, "\u20AC0.99");
  EXPECT_EQ(pack.isoCurrencyCode, "EUR");
  // An empty or unknown id gives a record with an empty price instead of an error, so a caller can
  // put the result straight into a label.
  EXPECT_EQ(iap().GetIAPData("").price, "");
  EXPECT_EQ(iap().GetIAPData("not.sold").price, "");

  // A table emptied meanwhile is built again from the ready catalogue.
  iap().dictIAPDatas.clear();
  // The read itself triggers the rebuild: no MakeReady comes in between, yet the subscribers are
  // told again and `notices` goes from 1 to 2.
  EXPECT_EQ(iap().GetIAPData("local.hotel.bundle_3").price, "\u20AC19.99");
  EXPECT_EQ(notices, 2);

  // An unavailable product has no price; a later duplicate replaces the earlier.
  fakes().productCatalogue->MakeReady(
      {{"a", "", false, 1, "USD"}, {"b", "", true, 1, "USD"}, {"b", "", true, 2, "USD"}});
  EXPECT_EQ(iap().GetIAPData("a").price, "");
  // The first "b" costs 1 and would read "$01"; the second costs 2, and whole amounts are padded
  // to two digits, hence "$02".
  EXPECT_EQ(iap().GetIAPData("b").price, "$02");
  IAPManager::UnsubscribeIAPEvent(counter);
  fakes().productCatalogue->MakeReady();
  // The list with the duplicate brought the third notice. The MakeReady after unsubscribing would
  // have brought a fourth.
  EXPECT_EQ(notices, 3);
}

// Two purchases in a row, so that running totals can be told from the amounts of a single
// purchase.
TEST_F(IAPManagerTest, AnApprovedPackIsGrantedThenCountedAndReportedInOrder) {
  ReadyCatalogue();
  std::vector<std::string> order;
  Buy("local.hotel.gem_pack_1", 0.99f, &order);
  ASSERT_EQ(gateway().requests().size(), 1u);
  EXPECT_EQ(gateway().requests()[0].title, "50 Gems");
  EXPECT_EQ(gateway().requests()[0].priceText, "$0.99");
  EXPECT_EQ(granted, 0) << "nothing before the payment is approved";
  EXPECT_TRUE(iap().purchaseWaiting());
  gateway().Answer(PurchaseOutcome::Approved);
  Buy("local.hotel.gem_pack_3", 4.99f, &order);
  gateway().Answer(PurchaseOutcome::Approved);

  // The counter reads 0 and then 1 inside the grants, one less than after each purchase: the pack
  // is counted only once the screen's action has returned.
  EXPECT_EQ(order, (std::vector<std::string>{"grant packs=0", "grant packs=1"})) << "the screen's action runs first";
  EXPECT_EQ(Packs(), 2);
  EXPECT_FLOAT_EQ(DataManager::Get()->currency.TotalMoneySpent(), 5.98f);
  // The total is 0.99 + 4.99. The comparison above allows for float rounding, but this one needs
  // the exact digits, so a stored 5.9799999 would fail here.
  EXPECT_EQ(engine::Preferences::Current().GetString("cr_f", ""), R"({"total_money_s":5.98})")
      << "the money spent is kept in its shortest exact text";
  EXPECT_EQ(Events("TOTAL_"),
            (std::vector<std::string>{"TOTAL_IAP_1", "TOTAL_MONEY_SPENT", "TOTAL_IAP_2", "TOTAL_MONEY_SPENT"}));
  // Each purchase sends two events and both carry the totals reached so far, so each value appears
  // twice: 0.99 after the first pack, 5.98 after the second.
  EXPECT_EQ(Parameter("total_spent"), (std::vector<std::string>{"0.99", "0.99", "5.98", "5.98"}));
  EXPECT_EQ(Parameter("total_iap"), (std::vector<std::string>{"1", "1", "2", "2"}));
  auto properties = fakes().analytics->userProperties();
  // Checked first because size() is unsigned: with fewer than two entries, size() - 2 would wrap
  // round and index far outside the list.
  ASSERT_GE(properties.size(), 2u);
  EXPECT_EQ(properties[properties.size() - 2], (std::pair<std::string, std::string>{"TOTAL_IAP", "2"}));
  EXPECT_EQ(properties.back(), (std::pair<std::string, std::string>{"TOTAL_MONEY_SPENT", "5.98"}));
  ASSERT_EQ(fakes().attribution->events.size(), 2u);
  // One attribution event per purchase, so index 1 belongs to the second pack and carries its own
  // price of 4.99, not the total.
  const services::AttributionEvent& revenue = fakes().attribution->events[1];
  EXPECT_EQ(revenue.token, AdjustController::EVENT_NAME_BUY_IAP);
  EXPECT_DOUBLE_EQ(*revenue.revenue, 4.99f);
  EXPECT_EQ(revenue.currency, "USD");
  EXPECT_EQ(revenue.partnerParameters,
            (std::vector<std::pair<std::string, std::string>>{{"product_id", "local.hotel.gem_pack_3"}}));
  // The pending id and price are cleared along with the waiting state, so nothing of the finished
  // purchase is left for the next one.
  EXPECT_EQ(iap().productId, "");
  EXPECT_EQ(iap().productPrice, 0);
  EXPECT_FALSE(iap().purchaseWaiting());
}

TEST_F(IAPManagerTest, ACancelledOrFailedPurchaseGrantsAndRecordsNothing) {
  ReadyCatalogue();
  // Both rounds buy the same product. If the cancelled round left its purchase waiting, the second
  // Buy would be refused and its "failed" line would be missing from the log below.
  for (PurchaseOutcome outcome : {PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
    SCOPED_TRACE(services::PurchaseOutcomeName(outcome));
    Buy("local.hotel.bundle_1", 2.99f);
    gateway().Answer(outcome, "declined");
    EXPECT_FALSE(iap().purchaseWaiting());
  }
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(Packs(), 0);
  EXPECT_EQ(DataManager::Get()->currency.TotalMoneySpent(), 0);
  EXPECT_TRUE(Events("TOTAL_").empty());
  EXPECT_TRUE(fakes().attribution->events.empty());
  EXPECT_EQ(log().Errors(), (std::vector<std::string>{"Purchase local.hotel.bundle_1 cancelled : declined",
                                                      "Purchase local.hotel.bundle_1 failed : declined"}));
}

TEST_F(IAPManagerTest, AReportThatComesTwiceGrantsOnce) {
  ReadyCatalogue();
  Buy("local.hotel.gem_pack_2", 1.99f);
  gateway().Answer(PurchaseOutcome::Approved);
  // Delivers the approval a second time, when no purchase waits any more; it must change neither
  // the grants nor the counter nor the events.
  gateway().Repeat();
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(Packs(), 1);
  EXPECT_EQ(Events("TOTAL_IAP_"), std::vector<std::string>{"TOTAL_IAP_1"});

  // Also when the late report comes while the next purchase waits.
  Buy("local.hotel.gem_pack_2", 1.99f);
  // The product is the same as before on purpose: the product id alone cannot tell this late
  // report from the awaited answer. The waiting purchase must neither be granted nor ended by it.
  gateway().Repeat();
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(iap().purchaseWaiting());
  gateway().Answer(PurchaseOutcome::Approved);
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(Packs(), 2);
}

TEST_F(IAPManagerTest, NothingIsAskedForWhileAPurchaseWaitsOrForAProductTheCatalogueDoesNotList) {
  Buy("local.hotel.gem_pack_1", 0.99f);  // the catalogue is not ready yet
  ReadyCatalogue();
  Buy("not.sold", 1);
  // Both calls were turned down before the gateway, one for a catalogue that was not ready and one
  // for an unknown id. Neither left a purchase waiting, or the next Buy would be refused too.
  EXPECT_TRUE(gateway().requests().empty());
  Buy("local.hotel.gem_pack_1", 0.99f);
  Buy("local.hotel.gem_pack_2", 1.99f);
  EXPECT_EQ(gateway().requests().size(), 1u);
  gateway().Answer(PurchaseOutcome::Approved);
  // The approval belongs to gem_pack_1, the only request made; the refused gem_pack_2 gets no
  // grant out of it.
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(log().Errors(),
            (std::vector<std::string>{
                "BuyProduct : local.hotel.gem_pack_1 is not in the product catalogue",
                "BuyProduct : not.sold is not in the product catalogue",
                "BuyProduct : local.hotel.gem_pack_2 refused, local.hotel.gem_pack_1 waits for its answer"}));
}

}  // namespace
