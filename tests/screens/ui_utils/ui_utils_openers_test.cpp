/*
 * Checks the UIUtils functions that open popups and what they hand over to them. Each test calls
 * an opener, looks the popup up in the popup manager's pool by its key, and then inspects the
 * controller or the arguments it received. The shops need the local tables, and the upgrade popup
 * also needs a configuration for the current hotel, so the fixture and the tests set these up
 * before opening. Closing is checked through a counter raised by the hide callback.
 */
#include "screens/ui_utils/ui_utils_openers.h"

#include <gtest/gtest.h>

#include "../popups/popup_test_support.h"
#include "foundation/tables/table_manager.h"
#include "level/game_play_manager.h"
#include "map/upgrade/upgrade_args.h"
#include "map/upgrade/upgrade_manager.h"
#include "screens/popups/ui_coming_soon.h"
#include "screens/popups/ui_constants.h"
#include "store/shop/bundle_controller.h"
#include "store/shop/iap_small_controller.h"
#include "store/shop/shop_controller.h"

namespace {

using popup_test::PopupTest;

// Builds the JSON of a minimal popup: one object with a Canvas and a component of the given type.
// The type is pasted in as it is, so it must be a plain name without quotes or backslashes.
std::string PopupOf(const char* type) {
  return std::string(R"json({"name": "P", "components": [{"type": "Canvas"}, {"type": ")json") + type +
         R"json("}]})json";
}

class OpenersTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    TableManager::Instance()->LoadLocalConfig();  // the shop's cards
    // A plain UIPopup stands in for the upgrade screen, because these tests only look at the
    // arguments it is opened with.
    WriteTemplate(UIConstants::UIUpgrade, PopupOf("UIPopup"));
  }
  // Returns null when the key is not in the pool. The pool keeps ownership, so the pointer is good
  // only as long as the entry is.
  UIPopup* Entry(const std::string& key) {
    auto it = popups().uiPool.find(key);
    return it == popups().uiPool.end() ? nullptr : it->second.get();
  }
};

TEST_F(OpenersTest, AnOpenShopIsReusedInsteadOfOpeningASecond) {
  UIUtils::OpenShop(nullptr, true);
  auto* shop = dynamic_cast<ShopController*>(Entry(UIConstants::UIShop));
  // The cast gives null both for a missing popup and for one of another type, so this assertion
  // covers both.
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(ShopController::Instance(), shop);
  BundleController& cards = *shop->bundleController;
  ASSERT_EQ(cards.listBundleItems.size(), 3u);
  EXPECT_TRUE(cards.listBundleItems[2]->gameObject()->activeSelf()) << "every card, at once";

  // The second call passes false where the first passed true. With the shop already open this must
  // neither create another one nor remove or hide cards.
  UIUtils::OpenShop(nullptr, false);
  EXPECT_EQ(engine::FindObjectsOfType<ShopController>().size(), 1u);
  EXPECT_EQ(cards.listBundleItems.size(), 3u) << "the open shop keeps its cards";
  EXPECT_TRUE(cards.listBundleItems[2]->gameObject()->activeSelf());
  EXPECT_EQ(PopupManager::sortingOrder.get(), 3);
}

TEST_F(OpenersTest, TheSmallShopIsToldTheMissingGems) {
  UIUtils::OpenSmallIAP(35);
  auto* shop = dynamic_cast<IAPSmallController*>(Entry(UIConstants::UISmallIAP));
  ASSERT_NE(shop, nullptr);
  // The size is asserted first because the next lines index into the list.
  ASSERT_EQ(shop->cards.size(), 3u);
  // The 35 missing gems are fewer than the 50 of the first pack, so the cards start with that
  // pack.
  EXPECT_EQ(shop->cards[0]->data->id, 1) << "below the first pack's 50 gems";
  EXPECT_EQ(shop->cards[1]->data->id, 2);
}

TEST_F(OpenersTest, TheUpgradePopupOpensForTheCurrentHotelOnlyWithItsConfiguration) {
  GamePlay::GamePlayManager::currentHotel = 2;
  int hidden = 0;
  // Hotel 2 has no configuration yet, so this call must log one error and open nothing.
  UIUtils::OpenUpgrade(7, [&] { ++hidden; });
  EXPECT_EQ(Entry(UIConstants::UIUpgrade), nullptr);
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"OpenUpgrade : no upgrade configuration for hotel 2"});

  auto config = std::make_shared<UpgradeConfig>();
  config->exchangeRate = 250;
  UpgradeManager::dictUpgradeConfig.get()[2] = config;
  UIUtils::OpenUpgrade(7, [&] { ++hidden; });
  UIPopup* popup = Entry(UIConstants::UIUpgrade);
  ASSERT_NE(popup, nullptr);
  const UpgradeArgs* args = popup->ArgsAs<UpgradeArgs>();
  ASSERT_NE(args, nullptr);
  // The map id comes from the current hotel, 2, and not from the 7 passed to the opener.
  EXPECT_EQ(args->mapId, 2);
  // Compares the pointers, so the popup must have received this very configuration object and not
  // an equal copy.
  EXPECT_EQ(args->data, config);
  EXPECT_EQ(args->exchangeRate, 250);
  popup->OnClickBtnClose();
  // Both calls share the counter, so a total of 1 also shows that the refused first call never ran
  // its callback.
  EXPECT_EQ(hidden, 1);
}

TEST_F(OpenersTest, ComingSoonClosesWithItsOkButton) {
  int hidden = 0;
  UIPopup* popup = Open(UIConstants::UIComingSoon, [&] { ++hidden; });
  ASSERT_NE(dynamic_cast<UIComingSoon*>(popup), nullptr);
  Step();
  EXPECT_EQ(TextAt(popup, "Root/Title"), "Coming soon");
  ASSERT_TRUE(Tap(popup, "Root/BtnOk"));
  // Leaves time for the popup to close before the callback is counted.
  RunFor(0.5);
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(log().Errors().empty());
}

}  // namespace
