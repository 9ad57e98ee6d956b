// Starter packs: each hotel's welcome, super and mega packs in turn, their
// gate, countdowns, automatic popup, map button and purchase.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/utils/date_time_utils.h"
#include "level/game_play_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/ui_game_reward.h"
#include "store/starter_pack/starter_pack_button.h"
#include "store/starter_pack/starter_pack_manager.h"
#include "store/starter_pack/ui_starter_pack.h"
#include "store/store_test_support.h"

namespace {

using services::PurchaseOutcome;

// An offer's state lives in saved keys made of a prefix, the pack's name and the hotel: "sh_" for
// started, "time_" for its end and "b_" for bought. The helpers write these keys directly, so a
// test can begin at any point of the welcome, super, mega sequence.
class StarterPackTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the clock and the saved data used below belong to it.
    StoreTest::SetUp();
    driver().wallClock().SetLocal(now_);
    DataManager::Get()->GetDataHotel(1)->SetLevel(5);  // hotel 1's packs are due once its level 6 is next
  }
  // Hotels 10 to 29 open their packs from the start; hotel 30 at level 4.
  static void UseConfig(std::function<void(TableStarterPackConfig&)> change = nullptr) {
    auto config = std::make_shared<TableStarterPackConfig>();
    // One hotel per case, since the saved keys contain the hotel number: a mark set for one case
    // cannot reach another, and no reset is needed in between.
    for (int hotel = 10; hotel < 30; ++hotel) config->unlock_config.push_back(UnlockData(1, hotel, 1));
    config->unlock_config.push_back(UnlockData(1, 30, 4));
    if (change) change(*config);
    TableManager::Instance()->tableStarterPackConfig = config;
  }
  static DataStarterPack& Store() { return DataManager::Get()->starterPack; }
  // The end of an offer `seconds` from now, as stored.
  std::string EndIn(double seconds) const { return DateTimeUtils::ToStoredText(now_.AddSeconds(seconds)); }
  // A negative `secondsLeft` gives an offer that was started and has already run out.
  void Started(const std::string& pack, int hotel, double secondsLeft) {
    Store().SetInt("sh_" + pack + std::to_string(hotel), 1);
    Store().SetString("time_" + pack + std::to_string(hotel), EndIn(secondsLeft));
  }
  static void Bought(const std::string& pack, int hotel) { Store().SetInt("b_" + pack + std::to_string(hotel), 1); }
  UIStarterPack* Shown() { return dynamic_cast<UIStarterPack*>(Entry(UIConstants::UIStarterPack)); }

  engine::DateTime now_ = *engine::DateTime::FromParts(2026, 5, 4, 10, 0, 0);
};

// GetAvailablePack walks the sequence and takes the first pack that is not excluded, bought or run
// out. If that pack has not been started, the call starts it and asks for the popup.
TEST_F(StarterPackTest, TheCurrentPackFollowsTheGateTheSequenceAndTheCountdowns) {
  UseConfig([](TableStarterPackConfig& c) {
    c.exclude_hotel = {18};
    c.pack2_exclude = {16};
    c.pack3_exclude = {17};
  });
  // The built-in welcome, super and mega tables run 86400, 86400 and 172800 s.
  struct Case {
    const char* name;
    int hotel;
    std::function<void()> given;
    STARTER_PACK expected;
    bool autoPopup;
    int timeLeft;
  } cases[] = {
      {"a new offer starts", 10, [] {}, STARTER_PACK::WELCOME, true, 0},
      {"a running offer", 11, [this] { Started("welcome", 11, 70.5); }, STARTER_PACK::WELCOME, false, 70},
      {"welcome bought: super starts", 12, [] { Bought("welcome", 12); }, STARTER_PACK::SUPER, true, 0},
      {"welcome run out: super starts", 13, [this] { Started("welcome", 13, -1); }, STARTER_PACK::SUPER, true, 0},
      {"an end that does not read counts as run out", 14, [] { Store().SetString("time_welcome14", "yesterday"); },
       STARTER_PACK::SUPER, true, 0},
      {"super running", 15,
       [this] {
         Bought("welcome", 15);
         Started("super", 15, 5);
       },
       STARTER_PACK::SUPER, false, 5},
      {"super excluded: mega after welcome", 16, [] { Bought("welcome", 16); }, STARTER_PACK::MEGA, true, 0},
      {"mega excluded: nothing after super", 17,
       [] {
         Bought("welcome", 17);
         Bought("super", 17);
       },
       STARTER_PACK::NONE, false, 0},
      {"an excluded hotel", 18, [] {}, STARTER_PACK::NONE, false, 0},
      {"mega run out", 19,
       [this] {
         Bought("welcome", 19);
         Bought("super", 19);
         Started("mega", 19, -3);
       },
       STARTER_PACK::NONE, false, 0},
      {"mega bought", 20,
       [] {
         Bought("welcome", 20);
         Bought("super", 20);
         Bought("mega", 20);
       },
       STARTER_PACK::NONE, false, 0},
      {"a hotel without an unlock rule", 40, [] {}, STARTER_PACK::NONE, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.given();
    // Values no case could leave standing by accident: -7 is never expected, and autoPopup starts
    // as true so that the NONE cases prove it is cleared.
    int timeLeft = -7;
    bool autoPopup = true;
    EXPECT_EQ(StarterPackManager::GetAvailablePack(c.hotel, timeLeft, autoPopup), c.expected);
    EXPECT_EQ(autoPopup, c.autoPopup);
    EXPECT_EQ(timeLeft, c.timeLeft);
  }
  // The lookups above also wrote to the save. These lines check that the new offer of hotel 10 was
  // marked as started, with an end that matches the duration of its own table.
  EXPECT_EQ(Store().GetInt("sh_welcome10"), 1);
  EXPECT_EQ(Store().GetString("time_welcome10"), EndIn(86400));
  EXPECT_EQ(Store().GetString("time_mega16"), EndIn(172800));
  // Hotel 18 is excluded, so its lookup stops before an offer is started. Otherwise a countdown
  // would run down unseen.
  EXPECT_EQ(Store().GetString("time_welcome18"), "") << "the gate starts nothing";
}

TEST_F(StarterPackTest, TheGateOpensOneLevelBeforeTheRulesLevel) {
  UseConfig();
  int timeLeft = 0;
  bool autoPopup = false;
  // The rule asks for level 4 and the gate compares the next level: a saved level 2 makes 3 and
  // stays closed, a saved level 3 makes 4 and opens.
  DataManager::Get()->GetDataHotel(30)->SetLevel(2);
  EXPECT_EQ(StarterPackManager::GetAvailablePack(30, timeLeft, autoPopup), STARTER_PACK::NONE);
  DataManager::Get()->GetDataHotel(30)->SetLevel(3);
  EXPECT_EQ(StarterPackManager::GetAvailablePack(30, timeLeft, autoPopup), STARTER_PACK::WELCOME);
  EXPECT_TRUE(autoPopup);
}

// The button has its own lookup, which only reads. Unlike GetAvailablePack it must not start an
// offer, or drawing the map would set countdowns running.
TEST_F(StarterPackTest, TheButtonShowsOnlyAStartedOfferWithTimeLeft) {
  UseConfig([](TableStarterPackConfig& c) { c.pack3_exclude = {14}; });
  Started("welcome", 10, 90);
  Bought("welcome", 11);  // super not started
  Started("welcome", 12, -5);
  Bought("welcome", 13);
  Bought("super", 13);
  Started("mega", 13, 30);
  Bought("welcome", 14);
  Bought("super", 14);
  // Mega has time left here just as in hotel 13, but hotel 14 is on the pack3_exclude list, so the
  // exclusion wins over a running countdown.
  Started("mega", 14, 30);
  struct Case {
    int hotel;
    bool shown;
    STARTER_PACK type;
    int timeLeft;
  } cases[] = {{10, true, STARTER_PACK::WELCOME, 90}, {11, false, STARTER_PACK::NONE, 0},
               {12, false, STARTER_PACK::NONE, 0},    {13, true, STARTER_PACK::MEGA, 30},
               {14, false, STARTER_PACK::NONE, 0},    {15, false, STARTER_PACK::NONE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hotel " + std::to_string(c.hotel));
    // Both outputs start with values that no row expects, so a hidden button must also reset the
    // time to 0 and the type to NONE.
    int timeLeft = -1;
    STARTER_PACK type = STARTER_PACK::SUPER;
    EXPECT_EQ(StarterPackManager::CanShowStarterPackButton(c.hotel, timeLeft, type), c.shown);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(timeLeft, c.timeLeft);
  }
  EXPECT_EQ(Store().GetString("time_super11"), "") << "the button starts nothing";
  // The time is not cut off at 0: an offer 5 s past its end gives -5, and one never started gives
  // -1. Both are negative, so callers should test for more than 0 and not for one particular
  // value.
  EXPECT_EQ(StarterPackManager::GetTimeLeft(12, STARTER_PACK::WELCOME), -5);
  EXPECT_EQ(StarterPackManager::GetTimeLeft(11, STARTER_PACK::SUPER), -1);
}

TEST_F(StarterPackTest, TheAutomaticStepOpensANewOfferOnceWithTheRestOfTheChainAsItsHideCallback) {
  ReadyCatalogue();  // hotel 1 opens its packs from the start
  int next = 0;
  // True means that a popup was opened and has taken over the callback; the chain goes on when
  // that popup hides.
  ASSERT_TRUE(StarterPackManager::RunAutoPopupStep(1, [&next] { ++next; }));
  UIStarterPack* popup = Shown();
  ASSERT_NE(popup, nullptr);
  Step();
  EXPECT_EQ(popup->txtTitle->text, "Welcome pack: Sunny Bay Hotel");
  EXPECT_EQ(popup->txtSale->text, "-70%") << "the row's sale";
  EXPECT_EQ(popup->txtPrice->text, "$0.99");
  EXPECT_EQ(popup->rewardRoot->childCount(), 3);
  EXPECT_EQ(popup->gridLayout->constraintCount, 3) << "three rewards keep the template's columns";
  EXPECT_TRUE(popup->timerRoot->activeSelf());
  EXPECT_EQ(popup->txtTimer->text, "01d 00h");
  // Still 0 with the popup on screen, so the next automatic popup cannot open on top of it.
  EXPECT_EQ(next, 0);
  ASSERT_TRUE(Tap(popup, "Root/BtnClose"));
  // The callback fires once the popup has finished hiding, so the tap alone is not enough.
  RunFor(0.5);
  EXPECT_EQ(next, 1);

  // With the offer already running the step returns false and calls the continuation itself, which
  // takes `next` from 1 to 2. Without that call the chain would stop here.
  EXPECT_FALSE(StarterPackManager::RunAutoPopupStep(1, [&next] { ++next; })) << "a running offer opens nothing";
  EXPECT_EQ(next, 2);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(StarterPackTest, APackWithTwoRewardsUsesOneColumnAndTheTimerHidesWhenTheOfferRunsOut) {
  ReadyCatalogue();
  // A copy of the row, so cutting its rewards does not change the table.
  StarterPackData row = *StarterPackManager::GetRow(STARTER_PACK::WELCOME, 1);
  row.rewards->resize(2);
  Started("welcome", 1, 3);
  // The row is captured by value, so the callback does not depend on the local variable still
  // being there.
  popups().OpenPopup(UIConstants::UIStarterPack,
                     [row](UIPopup* p) { static_cast<UIStarterPack*>(p)->Init(row, STARTER_PACK::WELCOME, 65); });
  UIStarterPack* popup = Shown();
  EXPECT_EQ(popup->gridLayout->constraintCount, 1);
  // The countdown comes from the end saved by Started, 3 s from now, and not from the row's full
  // duration. It is already filled in before a frame has passed.
  EXPECT_EQ(popup->txtTimer->text, "03s");
  RunFor(2.5);
  EXPECT_EQ(popup->txtTimer->text, "01s");
  // 3.5 s have now passed, more than the 3 s left at the start. Only the timer hides; the popup
  // stays open with a working buy button.
  RunFor(1);
  EXPECT_FALSE(popup->timerRoot->activeSelf());
  EXPECT_TRUE(popup->btnBuy->Click()) << "still buyable";
}

TEST_F(StarterPackTest, ABoughtPackIsCreditedMarkedAndClosesThePopupOnTheClaim) {
  ReadyCatalogue();
  SetGems(0);
  // Passes no continuation; the popup is all this test needs.
  StarterPackManager::RunAutoPopupStep(1, nullptr);
  UIStarterPack* popup = Shown();
  Step();
  ASSERT_TRUE(popup->btnBuy->Click());
  gateway().Answer(PurchaseOutcome::Approved);
  // The gems and the bought mark are in place at the approval, so a player who never claims the
  // box has lost nothing.
  EXPECT_EQ(Gems(), 60);
  EXPECT_EQ(Store().GetInt("b_welcome1"), 1);
  EXPECT_EQ(Parameter("change_type").front(), "BUY_STARTER_PACK");
  EXPECT_EQ(Parameter("detail").front(), "WELCOME");
  EXPECT_EQ(Parameter("location").front(), "Map");
  ASSERT_EQ(RewardBoxes().size(), 1u);
  // The popup stays open under the reward box until the claim.
  ASSERT_NE(Shown(), nullptr);
  RunFor(3);  // the box opens, then takes the claim
  ASSERT_TRUE(RewardBoxes()[0]->btnClaim->Click());
  RunFor(2);
  EXPECT_EQ(Shown(), nullptr) << "claiming the box closes the popup";

  int timeLeft = 0;
  bool autoPopup = false;
  // The bought mark moves the sequence on at once, without waiting for the welcome offer's
  // countdown; this call also starts the super offer.
  EXPECT_EQ(StarterPackManager::GetAvailablePack(1, timeLeft, autoPopup), STARTER_PACK::SUPER) << "the next pack";
  EXPECT_TRUE(autoPopup);
}

TEST_F(StarterPackTest, TheMapButtonOpensItsPackForTheCurrentHotelWithTheInternet) {
  ReadyCatalogue();
  engine::Object* holder = engine::NewObject("Holder");
  auto* button = holder->AddComponent<StarterPackButton>();
  button->type = STARTER_PACK::SUPER;
  fakes().reachability->reachability = services::NetworkReachability::NotReachable;
  // The component is added to a bare object, so the handler is called directly instead of through
  // a click.
  button->OnClickBtnStarterPack();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIMsgBox));
  fakes().reachability->reachability = services::NetworkReachability::ReachableViaLocalAreaNetwork;
  button->OnClickBtnStarterPack();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->type, STARTER_PACK::SUPER);
  EXPECT_EQ(Shown()->data.productId, "local.hotel.starter_super_1");
  // Closed by hand, so that the last check finds no popup because none was opened, and not because
  // of one left over from here.
  Shown()->Release();
  GamePlay::GamePlayManager::currentHotel = 3;
  button->type = STARTER_PACK::MEGA;  // hotel 3 has no mega row
  // The network is reachable at this point, so the missing row is what keeps the popup from
  // opening.
  button->OnClickBtnStarterPack();
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
