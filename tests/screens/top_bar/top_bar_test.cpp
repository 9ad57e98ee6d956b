/*
 * Drives the bar through its manager and reads back its order, visible groups and labels. A Show
 * call with a configuration pushes it and lifts the bar above the popup on top; UpdateTopBarConfig
 * pops it and brings back the one below, or the resting state. Lives and balances reach the bar
 * through events, after which the labels tick or count with the clock, so time has to run before a
 * final value is read. The manager is a single shared instance, and its Init has to come before
 * ShowTopBar.
 */
#include <gtest/gtest.h>

#include <string>

#include "../popups/popup_test_support.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "level/game_play_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "screens/popups/ui_constants.h"
#include "screens/top_bar/top_bar_controller.h"
#include "screens/top_bar/top_bar_manager.h"
#include "store/shop/bundle_controller.h"
#include "store/shop/shop_controller.h"

namespace {

using popup_test::PopupTest;

// The bar on the popup canvas, on a settable local clock, with the built-in
// tables.
class TopBarTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    TableManager::Instance()->LoadLocalConfig();  // the archive table finds the common sprites
    DataManager::Get();
    // The clock is set to a fixed moment, so the recovery times that SetLives derives from it give
    // exact countdown texts.
    driver().wallClock().SetLocal(*engine::DateTime::FromParts(2024, 3, 7, 14, 0, 0));
    TopBarManager::Instance()->Init();
    TopBarManager::Instance()->ShowTopBar();
    Step();
  }
  TopBarManager& manager() { return *TopBarManager::Instance(); }
  TopBarController& bar() { return *manager().topBarController; }
  int Order() { return bar().canvasComponent->sortingOrder; }
  // Reads the object's own flag, not its parents', so a group's setting can be told even while the
  // whole bar is hidden.
  static bool Shown(const engine::Ref<engine::Object>& o) { return o->activeSelf(); }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
  // Which groups and buttons show, as "heart coin gem setting add" flags.
  std::string Groups() {
    // For example "01101" means coins, gems and the add button, without hearts or the settings
    // button.
    std::string s;
    for (bool on : {Shown(bar().heartRoot), Shown(bar().coinRoot), Shown(bar().gemRoot), Shown(bar().btnSetting),
                    Shown(bar().btnAddGem)})
      s += on ? '1' : '0';
    return s;
  }
  // Stores the start of the running recovery as a moment in the past: the larger secondsSinceStart
  // is, the less time is left until the next life.
  void SetLives(int hearts, int secondsSinceStart) {
    DataCurrency& currency = DataManager::Get()->currency;
    engine::DateTime now = engine::Engine::Get().wallClock().LocalNow();
    currency.SetString("time_recovery", DateTimeUtils::ToStoredText(now.AddSeconds(-secondsSinceStart)));
    currency.SetHearts(hearts);
  }
};

TEST_F(TopBarTest, TheBarLiesAlongTheTopAndRestsBelowEveryPopup) {
  engine::RectTransform* rect = bar().gameObject()->rectTransform();
  EXPECT_EQ(bar().gameObject()->parent(), popups().UiCanvas());
  // The anchors span the canvas's top edge, so a width delta of 0 means exactly the canvas width;
  // 50 is the bar's height.
  EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 1}));
  EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1, 1}));
  EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{0, 50}));
  manager().ResetDefault();
  EXPECT_EQ(Order(), 1);
  EXPECT_EQ(Groups(), "11111");
  EXPECT_EQ(bar().canvasComponent->sortingLayerName, "UILayer");
  // The first popup gets order 3, which leaves the resting bar at 1 beneath it.
  EXPECT_EQ(Open("Test/Plain")->canvas->sortingOrder, 3);
}

TEST_F(TopBarTest, PushesLiftTheBarAndPopsRestoreTheConfigurationBelow) {
  // The two hotels get different amounts, so the label tells whose coins the bar is showing.
  CurrencyManager::SetCoin(2, 700, false);
  CurrencyManager::SetCoin(1, 40, false);
  Open("Test/Plain");                    // the upgrade popup: order 3
  manager().ShowTopBarCoinGem(true, 2);  // bar at 4, coins of hotel 2, add-gem shown
  // Popups and lifted bar draw from one rising counter: popup 3, bar 4, popup 5, bar 6.
  EXPECT_EQ(Order(), 4);
  EXPECT_EQ(Groups(), "01101");
  EXPECT_EQ(bar().txtCoin->text, "700");
  ASSERT_NE(bar().imgCoin->sprite, nullptr);
  EXPECT_EQ(bar().imgCoin->sprite->name, "coin2");
  Open("Test/Rootless");           // the small gem shop: order 5
  manager().ShowTopBarGem(false);  // bar at 6, gems only
  EXPECT_EQ(Order(), 6);
  EXPECT_EQ(Groups(), "00100");

  // The restored configuration does not get its old order 4 back; it takes the next number, 7,
  // while its groups and hotel return as they were.
  manager().UpdateTopBarConfig();  // small shop closes
  EXPECT_EQ(Order(), 7);
  EXPECT_EQ(Groups(), "01101");
  EXPECT_EQ(bar().txtCoin->text, "700");
  EXPECT_EQ(bar().hotelId, 2);

  manager().UpdateTopBarConfig();  // upgrade popup closes: rest
  EXPECT_EQ(Order(), 1);
  EXPECT_EQ(Groups(), "11111");
  // With no hotel configured the bar leaves hotel 2 and shows hotel 1's 40 coins again.
  EXPECT_EQ(bar().hotelId, -1);
  EXPECT_EQ(bar().txtCoin->text, "40");
  EXPECT_TRUE(manager().topBarConfigs.empty());

  manager().UpdateTopBarConfig();  // an empty stack: nothing
  EXPECT_EQ(Order(), 1);
  // Resting puts the bar at 1 but does not turn the shared counter back, and popping an empty
  // stack does not advance it.
  EXPECT_EQ(PopupManager::sortingOrder.get(), 7);
}

TEST_F(TopBarTest, InTheLevelSceneTheLastPopHidesTheBar) {
  eng().RegisterScene("GamePlay", [] {});
  ASSERT_TRUE(eng().LoadSceneImmediate("GamePlay"));
  // An empty stack and a hidden bar are the state the level starts from, so the next push is also
  // what makes the bar visible.
  manager().ClearTopBarConfig();
  manager().HideTopBar();
  manager().ShowTopBarGem(false);  // the second chance
  EXPECT_TRUE(bar().gameObject()->activeSelf());
  EXPECT_EQ(Groups(), "00100");
  // On the map the same pop would bring the resting bar; with GamePlay as the loaded scene it
  // hides the bar instead.
  manager().UpdateTopBarConfig();
  EXPECT_FALSE(bar().gameObject()->activeSelf());
  manager().ShowTopBar();  // the next map scene
  EXPECT_EQ(Groups(), "11111");
  EXPECT_EQ(Order(), 1);
}

TEST_F(TopBarTest, TheLivesLineCountsDownEachSecondAndStopsWhenFull) {
  // Starting the recovery 90 seconds short of a full interval leaves 90 seconds to wait, shown as
  // 01:30.
  SetLives(3, CurrentTableGlobal().heartInterval - 90);
  EventManager::Fire(HeartChangeEvent{});
  EXPECT_TRUE(bar().isRefreshing());
  EXPECT_TRUE(bar().heartCountDown->activeSelf());
  EXPECT_FALSE(bar().heartFull->activeSelf());
  EXPECT_EQ(bar().txtHeartCountDown->text, "01:30");
  EXPECT_EQ(bar().txtHeart->text, "3");
  EXPECT_EQ(bar().txtHeart2->text, "3");
  // Slightly more than a second, so that the tick surely falls inside the run.
  RunFor(1.02);
  EXPECT_EQ(bar().txtHeartCountDown->text, "01:29");
  RunFor(1);
  EXPECT_EQ(bar().txtHeartCountDown->text, "01:28");

  // The lives are stored without firing an event here. The running countdown finds them at its
  // next tick, shows the full sign and ends itself.
  DataManager::Get()->currency.SetHearts(5);
  RunFor(1.02);
  EXPECT_TRUE(bar().heartFull->activeSelf());
  EXPECT_FALSE(bar().heartCountDown->activeSelf());
  EXPECT_EQ(bar().txtHeart->text, "5");
  EXPECT_FALSE(bar().isRefreshing());
}

TEST_F(TopBarTest, UnlimitedLivesShowTheirRemainingTime) {
  // The lives are full beforehand, so the test shows that the unlimited sign takes precedence over
  // the full one.
  DataManager::Get()->currency.SetHearts(5);
  HeartManager::SetUnlimit(3600);  // announces itself
  EXPECT_TRUE(bar().heartUnlimit->activeSelf());
  EXPECT_FALSE(bar().heartFull->activeSelf());
  EXPECT_TRUE(bar().isRefreshing());
}

TEST_F(TopBarTest, BalanceEventsCountTheLabelsToTheNewBalance) {
  CurrencyManager::SetGem(10, false);
  // Writes the 10 into the label first, which gives the count a known start.
  manager().ResetDefault();
  EXPECT_EQ(bar().txtGem->text, "10");
  CurrencyManager::AddGem(90);
  // Half a second in, the label must lie strictly between 10 and 100, so it neither jumps to the
  // new balance nor waits; by 1.1 s it has arrived.
  RunFor(0.5);
  int halfway = std::stoi(bar().txtGem->text);
  EXPECT_GT(halfway, 10);
  EXPECT_LT(halfway, 100);
  RunFor(0.6);
  EXPECT_EQ(bar().txtGem->text, "100");

  // A label that does not read as a number counts from 0.
  bar().txtGem->text = "12a";
  CurrencyManager::AddGem(20);
  Step();
  // After one frame a count from 0 is still below 10. One that started from the 12 in "12a", or
  // from the old balance of 100, would be above it.
  EXPECT_LT(std::stoi(bar().txtGem->text), 10);
  RunFor(1.1);
  EXPECT_EQ(bar().txtGem->text, "120");
}

TEST_F(TopBarTest, CoinsFollowTheConfiguredHotelRule) {
  // The current hotel differs from the one that -2 leads to, so 500 and 30 tell the two rules
  // apart.
  GamePlay::GamePlayManager::currentHotel = 3;
  CurrencyManager::SetCoin(1, 500, false);
  CurrencyManager::SetCoin(3, 30, false);
  manager().ShowTopBarCoinGem(false, -2);  // the newest unlocked hotel: 1 without a map table
  EXPECT_EQ(bar().txtCoin->text, "500");
  CurrencyManager::AddCoin(1, 100);
  RunFor(1.1);
  EXPECT_EQ(bar().txtCoin->text, "600");

  // Disabled during a configuration, the bar forgets its hotel.
  bar().gameObject()->SetActive(false);
  EXPECT_EQ(bar().hotelId, -1);
  // With its hotel forgotten, the bar falls back to the current hotel 3 when it is enabled again,
  // hence 30 and not 600.
  bar().gameObject()->SetActive(true);
  EXPECT_EQ(bar().txtCoin->text, "30");
}

TEST_F(TopBarTest, ItsButtonsOpenTheShopAndTheSettings) {
  ASSERT_TRUE(bar().btnSetting->Click());
  // The settings template cannot be loaded in this fixture, so the logged path is the proof that
  // the button asked for the right popup. Comparing the whole list also rules out other errors.
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"LoadPopup : Prefabs/UI/Map/UISetting NULL"});
  ASSERT_TRUE(bar().btnAddGem->Click());
  ShopController* shop = ShopController::Instance();
  ASSERT_NE(shop, nullptr);
  // In its first state: the third bundle card waits for view more.
  ASSERT_EQ(shop->bundleController->listBundleItems.size(), 3u);
  EXPECT_FALSE(shop->bundleController->listBundleItems[2]->gameObject()->activeSelf());
  EXPECT_FALSE(bar().btnSetting->gameObject()->activeSelf()) << "the shop's configuration hides it";
}

TEST_F(TopBarTest, OnlyTheFirstInitCreatesTheBar) {
  // SetUp has already called Init once, so this is the second call.
  manager().Init();
  EXPECT_EQ(engine::FindObjectsOfType<TopBarController>(true).size(), 1u);
}

}  // namespace
