// The map screen's store buttons: the starter pack opened by the chain of
// automatic popups, then its countdown button, and the seasonal offer's
// stand-in opener, all tapped through the hit test.
#include <gtest/gtest.h>

#include "map/map_test_support.h"
#include "screens/popups/ui_constants.h"
#include "store/seasonal_offer/ui_easter_day_offer.h"
#include "store/starter_pack/starter_pack_button.h"
#include "store/starter_pack/starter_pack_manager.h"
#include "store/starter_pack/ui_starter_pack.h"

namespace {

class MapStoreButtonsTest : public map_test::MapTest {
 protected:
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  UIPopup* Entry(const std::string& key) {
    auto it = popups().uiPool.find(key);
    return it == popups().uiPool.end() ? nullptr : it->second.get();
  }
  static ::testing::AssertionResult TapOn(const engine::Component* c) { return testing_support::Tap(c->gameObject()); }
};

TEST_F(MapStoreButtonsTest, TheChainOpensTheStarterPackWhoseButtonThenCountsDownAndReopensIt) {
  Hotel(1)->SetLevel(5);  // hotel 1's packs are due once its level 6 is next
  ASSERT_NE(EnterMap(), nullptr);
  RunFor(1);
  auto* pack = dynamic_cast<UIStarterPack*>(TopPopup());
  ASSERT_NE(pack, nullptr) << "the welcome pack first";
  EXPECT_EQ(pack->type, STARTER_PACK::WELCOME);
  StarterPackButton* button = Screen()->starterPackButton.get();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(Tap(pack, "Root/BtnClose"));
  RunFor(1.5);
  ASSERT_TRUE(Shown(button)) << "closing the popup shows the running offer's button";
  EXPECT_EQ(button->txtTimer->text, "23h 59m");
  EXPECT_EQ(button->type, STARTER_PACK::WELCOME);

  ASSERT_TRUE(TapOn(button));
  pack = dynamic_cast<UIStarterPack*>(Entry(UIConstants::UIStarterPack));
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->type, STARTER_PACK::WELCOME);
  pack->Release();

  const int left = StarterPackManager::GetTimeLeft(1, STARTER_PACK::WELCOME);
  driver().wallClock().Jump(engine::TimeSpan::FromSeconds(left - 9));  // about 9 s left
  RunFor(1.1);
  const std::string shown = button->txtTimer->text;
  EXPECT_TRUE(shown == "08s" || shown == "09s") << shown << ": redrawn every second";
  RunFor(10);
  EXPECT_FALSE(Shown(button)) << "the offer ran out";
}

TEST_F(MapStoreButtonsTest, TheSeasonalOffersStandInOpensItsPopupOutsideItsWindow) {
  ASSERT_NE(EnterMap(), nullptr);
  RunFor(1);
  popups().CloseAllPopups();
  RunFor(1);  // the chain's popups have gone before the map takes taps again
  EXPECT_FALSE(Shown(Screen()->btnEasterDay.get())) << "no server time: the offer's own button waits";
  ASSERT_TRUE(testing_support::Tap(Screen(), "BtnSeasonalOfferStandIn"));
  EXPECT_NE(dynamic_cast<UIEasterDayOffer*>(Entry(UIConstants::UIEasterDay)), nullptr);
}

}  // namespace
