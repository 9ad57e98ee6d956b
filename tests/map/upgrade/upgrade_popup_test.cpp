// The upgrade popup and its detail pane: the list with its states and the
// recommended entry, buying with coins and gems, missing coins paid with
// gems, and closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/data/preferences_manager.h"
#include "foundation/tables/table_manager.h"
#include "map/upgrade/upgrade_actions.h"
#include "map/upgrade/upgrade_convert_controller.h"
#include "upgrade_popup_test_support.h"

namespace {

using namespace upgrade_popup_test;

// Goes through the rows in the pane's order and skips empty slots and hidden rows, so comparing
// the result checks the order too. Shown rows need not start at index 0: the desk's one property
// is read at index 2 below.
std::vector<Upgrade_Property> ShownProperties(UpgradeDetailController* pane) {
  std::vector<Upgrade_Property> shown;
  for (const auto& row : pane->upgradePropertyItems)
    if (row && row->gameObject()->activeSelf()) shown.push_back(row->property);
  return shown;
}

// A dot stands for a level above the first, and a green one for such a level owned: the rooms at
// level 2 of 2 have one dot, green, while the desk at level 1 of 3 has two dots, none green.
int GreenDots(const UpgradeItem* entry) {
  return static_cast<int>(std::count_if(entry->upgradePoints.begin(), entry->upgradePoints.end(),
                                        [](const auto& dot) { return dot->imgDotGreen->gameObject()->activeSelf(); }));
}

TEST_F(UpgradePopupTest, EachListedItemShowsOnceWithItsStateDotsAndPane) {
  Own(2, 2);  // rooms at their top level
  UpgradeController* popup = OpenUpgrades();
  ASSERT_NE(popup, nullptr);
  std::vector<int> ids;
  for (const auto& entry : popup->upgradeItems) ids.push_back(entry->currentData.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 5})) << "file order, once each, the hidden room not listed";

  using P = Upgrade_Property;
  struct Case {
    int id;
    Upgrade_State state;
    int dots, green;
    const char* pane;  // the state pane shown
    std::vector<Upgrade_Property> properties;
  } cases[] = {
      {1, Upgrade_State::Available, 2, 0, "available", {P::Bonus_Patience}},
      {2, Upgrade_State::Full, 1, 1, "full", {P::Production_Time, P::Checkin_Cost, P::Quantity}},
      {4, Upgrade_State::Lock, 2, 0, "lock", {}},
      {5, Upgrade_State::Full, 0, 0, "full", {P::Food_Price, P::Quantity}},
  };
  // Each entry is checked twice, in the list and then through its selected pane, where exactly one
  // of the available, lock and full panes may show; the delivery part goes with the available one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    UpgradeItem* entry = Entry(c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, c.state);
    EXPECT_EQ(entry->upgradePoints.size(), static_cast<size_t>(c.dots));
    EXPECT_EQ(GreenDots(entry), c.green);
    EXPECT_EQ(Shown(entry->lockRoot), c.state == Upgrade_State::Lock);
    EXPECT_EQ(Shown(entry->fullRoot), c.state == Upgrade_State::Full);
    UpgradeDetailController* pane = Select(c.id);
    EXPECT_EQ(Shown(pane->availableRoot), std::string(c.pane) == "available");
    EXPECT_EQ(Shown(pane->deliveryRoot), std::string(c.pane) == "available");
    EXPECT_EQ(Shown(pane->fullRoot), std::string(c.pane) == "full");
    EXPECT_EQ(Shown(pane->lockRoot), std::string(c.pane) == "lock");
    EXPECT_FALSE(Shown(pane->countDownRoot));
    EXPECT_EQ(ShownProperties(pane), c.properties);
    EXPECT_TRUE(Shown(entry->imgSelect.get()));
    EXPECT_EQ(pane->imgItem->rectTransform()->sizeDelta(), (engine::Vector2{200, 180}));
  }
  UpgradeDetailController* pane = Select(1);
  EXPECT_EQ(Label(pane->txtName), "Check-in Desk");
  EXPECT_EQ(Label(pane->txtDeliverTime), "Delivered at once");
  EXPECT_EQ(Label(pane->upgradePropertyItems[2]->txtCurrent), "0");
  EXPECT_EQ(Label(pane->upgradePropertyItems[2]->txtNext), "1.5");
  EXPECT_FALSE(Shown(Entry(2)->imgSelect.get())) << "one entry selected at a time";
  pane = Select(2);
  EXPECT_EQ(Label(pane->upgradePropertyItems[0]->txtFull), "5.25 sec") << "at the top only the full values";
  EXPECT_FALSE(Shown(pane->upgradePropertyItems[0]->txtCurrent.get()));
  EXPECT_EQ(Label(Select(4)->txtUnlock), "Unlock at level 6");
}

// The sofa ranks first but waits for the hotel's level, being locked at 3 and open at 5; after it
// comes the desk, then the rooms. An item at its top level drops out, so with the desk at 3 and
// the rooms at 2 nothing is left.
TEST_F(UpgradePopupTest, TheLowestRankAboveTheStoredLevelAmongUnlockedItemsIsRecommended) {
  struct Case {
    const char* name;
    int hotelLevel;
    int deskLevel, roomLevel;
    int recommended;  // 0: none
  } cases[] = {
      {"the sofa ranks first but is locked", 3, 1, 1, 1},
      {"unlocked, the sofa", 5, 1, 1, 4},
      {"desk at its top: the rooms", 3, 3, 1, 2},
      {"nothing left to recommend", 3, 3, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    DataManager::Get()->GetDataHotel(1)->SetLevel(c.hotelLevel);
    Own(1, c.deskLevel);
    Own(2, c.roomLevel);
    UpgradeController* popup = OpenUpgrades();
    ASSERT_NE(popup, nullptr);
    std::vector<int> badged;
    for (const auto& entry : popup->upgradeItems)
      if (Shown(entry->recommedRoot)) badged.push_back(entry->currentData.id);
    EXPECT_EQ(badged, c.recommended ? std::vector<int>{c.recommended} : std::vector<int>{});
    const int selected = c.recommended ? c.recommended : 1;  // else the first entry
    EXPECT_EQ(Pane()->selectedItem->currentData.id, selected);
  }
}

TEST_F(UpgradePopupTest, AStoredLevelWithoutARowShowsTheTopRowAndCannotBeBoughtPast) {
  Own(1, 7);
  // Far more than a level costs, so money cannot be what stops the purchase.
  Balance(100000, 1000);
  OpenUpgrades();
  UpgradeItem* desk = Entry(1);
  ASSERT_NE(desk, nullptr);
  // The stored 7 has no row, so the entry takes the top row, level 3, to draw itself.
  EXPECT_EQ(desk->currentData.level, 3);
  EXPECT_EQ(desk->state, Upgrade_State::Full);
  EXPECT_EQ(GreenDots(desk), 2);
  UpgradeDetailController* pane = Select(1);
  EXPECT_TRUE(Shown(pane->fullRoot));
  // Two ways to buy are tried, the popup's own call and the pane's button handler; the stored 7
  // must neither rise nor be cut back to 3.
  UpgradeController::Instance()->DoUpgradeItem();
  pane->OnClickBtnUpgrade();
  EXPECT_EQ(Model(1)->level, 7);
  EXPECT_EQ(CurrencyManager::GetCoin(1), 100000);
}

// A purchase is all or nothing. With 900 coins and 5 gems the desk's level 3 takes 800 and 3,
// leaving 100 and 2; with 2 gems the coins stay at 900 as well and the shop is asked for the full
// 3, not the 1 missing.
TEST_F(UpgradePopupTest, BuyingPaysTheLevelsPricesOrAsksTheSmallGemShopForTheGems) {
  struct Case {
    const char* name;
    int deskLevel;  // owned before, the next one is bought
    int coins, gems;
    bool freeLevel;      // the next level costs nothing
    const char* button;  // the one button shown
    int coinsAfter, gemsAfter;
    int askedGems;  // -1: the small gem shop stays shut
  } cases[] = {
      {"coins only", 1, 1000, 0, false, "coins", 700, 0, -1},
      {"free", 1, 50, 0, true, "free", 50, 0, -1},
      {"coins and gems", 2, 900, 5, false, "both", 100, 2, -1},
      {"gems short", 2, 900, 2, false, "both", 900, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = PopupConfig();
    // Row 1 is the desk's level 2, the one bought from level 1. The change goes in before NewRun,
    // which is given this configuration.
    if (c.freeLevel) config->data[1].costCoin = 0;
    NewRun(config);
    Own(1, c.deskLevel);
    Balance(c.coins, c.gems);
    OpenUpgrades();
    UpgradeDetailController* pane = Select(1);
    const std::string button = c.button;
    EXPECT_EQ(Shown(pane->btnUpgrade.get()), button == "coins");
    EXPECT_EQ(Shown(pane->btnUpgradeBig.get()), button == "both");
    EXPECT_EQ(Shown(pane->btnUpgradeFree.get()), button == "free");
    if (button == "both") {
      EXPECT_EQ(Label(pane->txtCoinBig), "800");
      EXPECT_EQ(Label(pane->txtGemBig), "3");
    }
    UpgradeController::Instance()->DoUpgradeItem();
    EXPECT_EQ(CurrencyManager::GetCoin(1), c.coinsAfter);
    EXPECT_EQ(CurrencyManager::GetGem(), c.gemsAfter);
    EXPECT_EQ(SmallShopAsked(), c.askedGems);
    EXPECT_EQ(Model(1)->level, c.deskLevel + (c.askedGems < 0 ? 1 : 0));
  }
}

// The price in gems is the missing coins divided by the rate, rounded up, plus the level's own
// gems: 300 at 20 gives 15, and 3 more make 18; 12500 at 1000 gives 12.5, so 13, and 5 more make
// 18.
TEST_F(UpgradePopupTest, MissingCoinsArePaidWithGemsAtTheExchangeRateRoundedUpOnceConfirmed) {
  struct Case {
    const char* name;
    int exchangeRate, levelCoins, levelGems;
    int coins, gems;
    const char* need;
    const char* gemPrice;
    bool confirm;
    int gemsAfter;
    int askedGems;
  } cases[] = {
      {"300 missing at 20 a gem, plus 3", 20, 800, 3, 500, 100, "300", "18", true, 82, -1},
      {"12,500 missing at 1000 a gem, plus 5", 1000, 13000, 5, 500, 40, "12500", "18", true, 22, -1},
      {"too few gems when the popup opened", 20, 800, 3, 500, 17, "300", "18", true, 17, 18},
      {"closed without buying", 20, 800, 3, 500, 100, "300", "18", false, 100, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = PopupConfig(c.exchangeRate);
    config->data[2].costCoin = c.levelCoins;
    config->data[2].costGem = c.levelGems;
    NewRun(config);
    Own(1, 2);
    Balance(c.coins, c.gems);
    OpenUpgrades();
    // The 500 coins held are short of the price, so the press opens the exchange popup instead of
    // buying.
    ASSERT_TRUE(Press(Select(1)->btnUpgradeBig));
    // Gives the new popup its first frame, where buttons are wired, before they are pressed.
    Step();
    auto* convert = dynamic_cast<UpgradeConvertController*>(PopupUnder(UIConstants::UIUpgradeConvert));
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(Label(convert->txtCoinYouNeed), c.need);
    EXPECT_EQ(Label(convert->txtCoin), std::to_string(c.coins)) << "every coin held is spent";
    EXPECT_EQ(Label(convert->txtGem), c.gemPrice);
    EXPECT_EQ(Model(1)->level, 2) << "nothing bought before the confirmation";
    ASSERT_TRUE(Press(c.confirm ? convert->btnBuy : convert->btnClose));
    // In the last case this follows the close button, so a popup on its way out must not sell
    // either.
    Press(convert->btnBuy);  // a second tap while it closes buys nothing more
    RunFor(0.5);
    // Confirming with 17 gems against a price of 18 buys nothing: the shop is asked for all 18 and
    // the coins stay.
    const bool bought = c.confirm && c.askedGems < 0;
    EXPECT_EQ(Model(1)->level, bought ? 3 : 2);
    EXPECT_EQ(CurrencyManager::GetCoin(1), bought ? 0 : c.coins);
    EXPECT_EQ(CurrencyManager::GetGem(), c.gemsAfter);
    EXPECT_EQ(SmallShopAsked(), c.askedGems);
    EXPECT_EQ(PopupUnder(UIConstants::UIUpgradeConvert), nullptr);
    if (bought) {
      EXPECT_EQ(Entry(1)->state, Upgrade_State::Count_Down);
      EXPECT_EQ(DataManager::Get()->achievement.GetModel(5)->score, c.levelCoins)
          << "the whole coin price counts as spent on upgrades";
    }
  }
}

TEST_F(UpgradePopupTest, ClosingRestoresTheTopBarRunsTheHideCallbackOnceAndAsksForAnInterstitial) {
  // Opens the conditions for an interstitial before the ads start, so that closing the popup can
  // ask for one.
  TableManager::Instance()->tableAds.adsConfig.InterstitialCondition.min_level = 0;
  TableManager::Instance()->tableAds.adsConfig.InterstitialCondition.default_can_show = 1;
  StartAds();
  int hidden = 0;
  UpgradeController* popup = OpenUpgrades([&] { ++hidden; });
  ASSERT_NE(popup, nullptr);
  // Taken while the popup is open and its own top bar setup is on the stack; closing must remove
  // that one and no more.
  const size_t pushed = TopBarManager::Instance()->topBarConfigs.size();
  ASSERT_TRUE(Press(popup->btnClose));
  // A second way to close, used while the first is running; the hide callback must still count 1.
  Press(popup->btnOutSide);
  RunFor(0.5);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(TopBarManager::Instance()->topBarConfigs.size(), pushed - 1);
  EXPECT_EQ(UpgradeController::Instance(), nullptr);
  // The count kept for this ad place shows that the close asked once, in spite of the two presses.
  EXPECT_EQ(PreferencesManager::GetInt("AdPlace_Upgrade", 0), 1);

  // A template without close or backdrop buttons still closes for the
  // tutorial, so the chain that opened it goes on.
  WriteTemplate("Test/BareUpgrade", R"json({"name": "U", "components": [{"type": "Canvas"},
      {"type": "UpgradeController"}]})json");
  UpgradeArgs args;
  args.mapId = 1;
  args.data = PopupConfig();
  popup = dynamic_cast<UpgradeController*>(
      popups().OpenPopup("Test/BareUpgrade", nullptr, args, nullptr, [&] { ++hidden; }));
  ASSERT_NE(popup, nullptr);
  Step();
  // Has to work without btnClose and btnOutSide; the counter then goes from 1 to 2, once for each
  // popup.
  popup->PressClose();
  RunFor(0.5);
  EXPECT_EQ(hidden, 2);
}

}  // namespace
