// A person on the map with the machine's own catalogue and purchase
// confirmation: the top bar's "+" opens the shop, a pack is bought through
// the confirmation, the reward box credits it and the balance follows.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/currency/currency_manager.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "platform/services/services.h"
#include "platform/services/store/desktop_product_catalogue.h"
#include "platform/services/store/desktop_purchase_gateway.h"
#include "platform/services/store/purchase_confirmation.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "screens/scenes/game_scenes.h"
#include "screens/top_bar/top_bar_controller.h"
#include "screens/top_bar/top_bar_manager.h"
#include "store/shop/bundle_controller.h"
#include "store/shop/shop_controller.h"
#include "store/store_test_support.h"

namespace {

class StoreScenarioTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    services::SetProductCatalogue(
        std::make_shared<services::DesktopProductCatalogue>(services::StandInStoreSettings{"USD", 0.5}, nullptr));
    services::SetPurchases(std::make_shared<services::DesktopPurchaseGateway>(nullptr));
    GameScenes::Register(eng());
    DailyBonusManager::SaveDailyBonusState();  // today's bonus claimed: no popup over the map
    ASSERT_TRUE(eng().LoadSceneImmediate("Map"));
    RunFor(1);  // the map is up and the catalogue ready
  }
  // Taps the middle of `o` as drawn, through the hit test.
  static bool TapOn(engine::Object* o) {
    for (const auto& item : engine::DrawList::Build()) {
      if (item.object.get() != o) continue;
      const engine::Rect& r = item.screenRect;
      engine::EventSystem::Current().Tap({r.x + r.width / 2, r.y + r.height / 2});
      return true;
    }
    return false;
  }
};

TEST_F(StoreScenarioTest, TheTopBarsPlusOpensTheShopWhereAPackIsBoughtThroughTheConfirmation) {
  CurrencyManager::SetGem(7);
  TopBarController& bar = *TopBarManager::Instance()->topBarController;
  RunFor(1.1);
  ASSERT_EQ(bar.txtGem->text, "7");
  ASSERT_TRUE(TapOn(bar.btnAddGem->gameObject()));
  ShopController* shop = ShopController::Instance();
  ASSERT_NE(shop, nullptr);
  RunFor(1);  // the cards have appeared
  IAPItem& pack = *shop->bundleController->listBundleSmallItems[0]->iapItem;
  EXPECT_EQ(pack.txtPrice->text, "$0.99");
  // The gem packs come after the bundles: drag the row to the left.
  engine::EventSystem& input = engine::EventSystem::Current();
  input.PointerDown({900, 700});
  for (float x = 850; x >= 300; x -= 50) input.PointerMove({x, 700});
  input.PointerUp({300, 700});
  Step();
  ASSERT_TRUE(TapOn(pack.btnBuy->gameObject()));

  auto* question = engine::FindObjectOfType<services::PurchaseConfirmation>();
  ASSERT_NE(question, nullptr) << "the purchase waits for the player";
  EXPECT_EQ(Gems(), 7);
  ASSERT_TRUE(TapOn(question->gameObject()->Find("Panel/BtnBuy")));
  RunFrames(2);
  EXPECT_EQ(Gems(), 57);
  ASSERT_EQ(RewardBoxes().size(), 1u);
  RunFor(3);
  ASSERT_TRUE(TapOn(RewardBoxes()[0]->btnClaim->gameObject()));
  RunFor(2.5);
  EXPECT_TRUE(RewardBoxes().empty());
  EXPECT_EQ(bar.txtGem->text, "57") << "the top bar counted to the new balance";
  EXPECT_EQ(Packs(), 1);
  EXPECT_NE(ShopController::Instance(), nullptr) << "the shop stays open";
}

}  // namespace
