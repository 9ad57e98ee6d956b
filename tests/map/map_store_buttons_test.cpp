// The stand-in map's store buttons: the starter-pack and seasonal-offer
// countdown buttons, and the stand-in openers of the store's popups, tapped
// through the hit test as a mouse reaches them beside the map's other buttons.
#include <gtest/gtest.h>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "map/map_controller.h"
#include "screens/popups/popup_test_support.h"
#include "screens/popups/ui_constants.h"
#include "screens/scenes/game_scenes.h"
#include "screens/tips/tip_text.h"
#include "store/buy/buy_boost_controller.h"
#include "store/starter_pack/starter_pack_button.h"
#include "store/starter_pack/ui_starter_pack.h"

namespace {

class MapStoreButtonsTest : public popup_test::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    TableManager::Instance()->LoadLocalConfig();
    driver().wallClock().SetLocal(*engine::DateTime::FromParts(2026, 5, 4, 10, 0, 0));
    GameScenes::Register(eng());
    ASSERT_TRUE(eng().LoadSceneImmediate("Map"));
    Step();
    map = MapController::Instance();
    ASSERT_NE(map, nullptr);
  }
  bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  UIPopup* Entry(const std::string& key) {
    auto it = popups().uiPool.find(key);
    return it == popups().uiPool.end() ? nullptr : it->second.get();
  }
  MapController* map = nullptr;
};

TEST_F(MapStoreButtonsTest, TheStarterPackButtonCountsDownARunningOfferAndTheStandInStartsTheNext) {
  EXPECT_FALSE(Shown(map->starterPackButton.get())) << "no offer has started";
  ASSERT_TRUE(testing_support::Tap(map->btnStarterPackStandIn->gameObject()));
  auto* popup = dynamic_cast<UIStarterPack*>(Entry(UIConstants::UIStarterPack));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->type, STARTER_PACK::WELCOME);
  Step();
  ASSERT_TRUE(Tap(popup, "Root/BtnClose"));
  RunFor(0.5);
  ASSERT_TRUE(Shown(map->starterPackButton.get()));
  EXPECT_FALSE(Shown(map->btnStarterPackStandIn.get()));
  EXPECT_EQ(map->starterPackButton->txtTimer->text, "23h 59m");
  EXPECT_EQ(map->starterPackButton->type, STARTER_PACK::WELCOME);

  ASSERT_TRUE(testing_support::Tap(map->starterPackButton->btnStarterPack->gameObject()));
  popup = dynamic_cast<UIStarterPack*>(Entry(UIConstants::UIStarterPack));
  ASSERT_NE(popup, nullptr);
  popup->Release();

  driver().wallClock().Jump(engine::TimeSpan::FromSeconds(86390));  // about 9 s left
  RunFor(1.1);
  const std::string shown = map->starterPackButton->txtTimer->text;
  EXPECT_TRUE(shown == "08s" || shown == "09s") << shown << ": redrawn every second";
  RunFor(10);
  EXPECT_FALSE(Shown(map->starterPackButton.get())) << "the offer ran out";
  ASSERT_TRUE(testing_support::Tap(map->btnStarterPackStandIn->gameObject()));
  popup = dynamic_cast<UIStarterPack*>(Entry(UIConstants::UIStarterPack));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->type, STARTER_PACK::SUPER) << "the next pack";
  popup->Release();
  ASSERT_TRUE(map->btnStarterPackStandIn->Click());  // hidden now, but a press opens nothing new
  EXPECT_EQ(Entry(UIConstants::UIStarterPack), nullptr);
}

TEST_F(MapStoreButtonsTest, TheStandInsOpenTheBuyPopupsAndTheSeasonalOffer) {
  EXPECT_FALSE(Shown(map->btnEasterDay.get())) << "no server time: the offer's own button waits";
  ASSERT_TRUE(testing_support::Tap(map->btnEasterDayStandIn->gameObject()));
  EXPECT_NE(Entry(UIConstants::UIEasterDay), nullptr);
  popups().CloseAllPopups();
  RunFor(1);  // the popup has gone before the map takes taps again

  ASSERT_TRUE(testing_support::Tap(map->btnBuyHeartStandIn->gameObject()));
  EXPECT_EQ(Entry(UIConstants::UIBuyHeart), nullptr) << "lives are full";
  EXPECT_EQ(engine::FindObjectsOfType<TipText>().size(), 1u);
  DataManager::Get()->currency.SetHearts(2);
  ASSERT_TRUE(testing_support::Tap(map->btnBuyHeartStandIn->gameObject()));
  EXPECT_NE(Entry(UIConstants::UIBuyHeart), nullptr);
  popups().CloseAllPopups();
  RunFor(1);  // the popup has gone before the map takes taps again

  ASSERT_EQ(map->btnBuyBoostStandIns.size(), 6u);
  ASSERT_TRUE(testing_support::Tap(map->btnBuyBoostStandIns[1]->gameObject()));
  auto* boost = dynamic_cast<BuyBoostController*>(Entry(UIConstants::UIBuyBoost));
  ASSERT_NE(boost, nullptr);
  EXPECT_EQ(boost->boostType, BoostType::Rocket);
  EXPECT_EQ(boost->txtTitle->text, "Rocket");
}

}  // namespace
