// The level-goal popup: the level shown, boosters chosen and spent once at
// Play (free under the level-goal tutorials), the choice undone by closing,
// locked boosters and their hint, and the buy popups.

#include <gtest/gtest.h>

#include "foundation/currency/currency_manager.h"
#include "foundation/events/event_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "level/rules/api_manager_goal.h"
#include "map/boosters/boost_manager.h"
#include "map/level_goal/level_goal_controller.h"
#include "map/map_test_support.h"
#include "online/analytics/firebase_controller.h"
#include "screens/popups/ui_constants.h"
#include "screens/tips/hint_text.h"
#include "store/buy/buy_boost_controller.h"
#include "store/buy/buy_heart_controller.h"

namespace {

using GamePlay::GamePlayManager;

// Opens the popup the way a player does, through the map screen's Play button, and reads results
// from the shared stores: booster counts, the chosen flags and the recorded analytics events.
class LevelGoalTest : public map_test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ReadyAnalytics();
  }
  // Analytics records events (the level start sends "ClickPlayLevel").
  void ReadyAnalytics() {
    Hotel(1)->SetLevel(5);  // a returning player: the facade sets the service up at once
    FirebaseController::Instance();
    Step();
    // The order counts: the controller is created and one step runs before the dependency check is
    // answered. PlayParam depends on this setup, as it can only find events that were recorded.
    fakes().analytics->CompleteDependencyCheck(services::DependencyStatus::Available);
  }

  // The popup of the next level of hotel 1, its buttons set up.
  LevelGoalController* OpenGoal(int levelsWon) {
    // The count is stored before the map is entered, and the popup shows the level after it: 11
    // levels won open level 12.
    Hotel(1)->SetLevel(levelsWon);
    StayIn(1);
    // A non-fatal check is needed here, because the ASSERT macros only work in functions that
    // return void. Callers test the returned popup for null instead.
    EXPECT_NE(EnterMap(), nullptr);
    RunFor(0.5);
    Screen()->OnClickBtnPlay(nullptr);
    Step();
    return LevelGoalController::Instance.get();
  }
  // Any type other than the first two falls through to the double-income button, so a new booster
  // type needs its own branch here.
  static BoosterButton* Button(LevelGoalController* goal, BoostType type) {
    BoosterController* c = goal->boosterCtrl.get();
    return (type == BoostType::SuperStaff      ? c->superStaff
            : type == BoostType::SuperMachines ? c->superMachine
                                               : c->doubleIncome)
        .get();
  }
  static int Held(BoostType type) { return CurrencyManager::GetBoosterQuantity(type); }
  // A parameter of the last "ClickPlayLevel".
  int64_t PlayParam(const std::string& name) {
    // The loop does not stop at a match, so the latest event wins. If the event or the parameter
    // is missing, -1 comes back, which cannot be taken for the 0 or 1 the tests expect.
    int64_t value = -1;
    for (const auto& e : fakes().analytics->events())
      if (e.name == "ClickPlayLevel" && e.parameters)
        for (const auto& p : *e.parameters)
          if (p.name == name) value = std::get<int64_t>(p.value);
    return value;
  }
};

// Tests loop over this whole list when they set and check counts, so a booster that was not tapped
// is verified as well.
constexpr BoostType kOffered[] = {BoostType::SuperStaff, BoostType::SuperMachines, BoostType::DoubleIncome};

TEST_F(LevelGoalTest, ShowsTheNextLevelWithItsGoalAndForbiddenMisses) {
  LevelGoalController* goal = OpenGoal(11);
  ASSERT_NE(goal, nullptr);
  // Expected values are worked out from the level's own data with the APIManager rules, so the
  // test follows the level table instead of repeating its numbers.
  const GamePlay::LevelData level = *GamePlay::GamePlayDataManager::Instance()->GetLevelData(12);
  EXPECT_EQ(goal->levelId, 12);
  EXPECT_EQ(goal->txtTitle->text, "Level 12");
  EXPECT_EQ(goal->txtGoal->text, std::to_string(GamePlay::APIManager::GetLevelGoal(level)));
  EXPECT_TRUE(goal->levelGoalType->activeSelf());
  EXPECT_EQ(goal->noTrash->activeSelf(), GamePlay::APIManager::IsLevelTrash(level));
  EXPECT_EQ(goal->noMissKey->activeSelf(), GamePlay::APIManager::IsLevelMissKey(level));
  EXPECT_EQ(goal->noMissOrder->activeSelf(), GamePlay::APIManager::IsLevelMissOrder(level));
  // The three comparisons above would also pass if the level forbade nothing. This check makes
  // sure that at least one mark is really shown.
  EXPECT_TRUE(goal->noMissKey->activeSelf() || goal->noMissOrder->activeSelf() || goal->noTrash->activeSelf())
      << "level 12 forbids a miss";
}

TEST_F(LevelGoalTest, PlaySpendsExactlyTheChosenBoostersOnceAndNoneUnderTheLevelGoalTutorials) {
  struct Case {
    const char* name;
    std::vector<BoostType> taps;  // in order; a second tap un-chooses
    bool tutorial;
    std::vector<BoostType> spent;
  };
  const Case cases[] = {
      {"none", {}, false, {}},
      {"super machines", {BoostType::SuperMachines}, false, {BoostType::SuperMachines}},
      {"all three",
       {BoostType::DoubleIncome, BoostType::SuperStaff, BoostType::SuperMachines},
       false,
       {kOffered[0], kOffered[1], kOffered[2]}},
      {"chosen and un-chosen",
       {BoostType::SuperStaff, BoostType::DoubleIncome, BoostType::SuperStaff},
       false,
       {BoostType::DoubleIncome}},
      {"level-goal tutorial", {BoostType::SuperStaff, BoostType::DoubleIncome}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new run so that counts, flags and events of the previous case cannot
    // leak in. Analytics then has to be made ready again for that run.
    NewRun();
    ReadyAnalytics();
    // Holding two of each tells the outcomes apart: 2 means unspent, 1 spent once and 0 spent
    // twice.
    for (BoostType t : kOffered) CurrencyManager::SetBooster(t, 2, false);
    LevelGoalController* goal = OpenGoal(29);  // level 30: every booster unlocked
    ASSERT_NE(goal, nullptr);
    // Set before the taps and Play. In the tutorial case the taps still choose boosters, but Play
    // must leave the counts alone.
    goal->tutBoost = c.tutorial;
    for (BoostType t : c.taps) ASSERT_TRUE(Button(goal, t)->btnUse->Click());
    // Subscribing after the counts are set and the boosters tapped means that only changes made by
    // Play are counted, one for each booster spent.
    int changes = 0;
    EventManager::Subscribe<BoostChangeEvent>(
        engine::AnyRef(&changes), engine::Action<const BoostChangeEvent&>::Keyed(&changes, [&](auto&) { ++changes; }));
    ASSERT_TRUE(goal->btnPlay->Click());
    goal->btnPlay->Click();  // a second tap during the close spends nothing more
    for (BoostType t : kOffered) {
      // An odd number of taps means chosen. In the un-chosen case SuperStaff is tapped twice, 2 %
      // 2 = 0, so it is off, while DoubleIncome is tapped once and stays on.
      const bool chosen = std::count(c.taps.begin(), c.taps.end(), t) % 2 == 1;
      const bool spent = std::count(c.spent.begin(), c.spent.end(), t) == 1;
      SCOPED_TRACE(static_cast<int>(t));
      EXPECT_EQ(Held(t), spent ? 1 : 2);
      // The flags are compared with what was chosen, not with what was spent. In the tutorial case
      // SuperStaff is flagged for the level although its count stays at 2.
      const GamePlay::UsingBoostData& flags = GamePlayManager::boostData.get();
      const bool flag = t == BoostType::SuperStaff      ? flags.superStaff
                        : t == BoostType::SuperMachines ? flags.superMachines
                                                        : flags.doubleIncome;
      EXPECT_EQ(flag, chosen) << "the chosen boosters act in the level";
    }
    EXPECT_EQ(changes, static_cast<int>(c.spent.size()));
    const auto chosen = [&](BoostType t) { return std::count(c.taps.begin(), c.taps.end(), t) % 2 == 1 ? 1 : 0; };
    // The parameter names do not line up with the booster types: "supper_staff" reports
    // SuperMachines and "flash_speed" reports SuperStaff. Matching them by name would swap the two
    // values.
    EXPECT_EQ(PlayParam("supper_staff"), chosen(BoostType::SuperMachines));
    EXPECT_EQ(PlayParam("flash_speed"), chosen(BoostType::SuperStaff));
    EXPECT_EQ(PlayParam("boost_x2_coin"), chosen(BoostType::DoubleIncome));
    EXPECT_EQ(GamePlayManager::currentLevel.get(), 30);
    EXPECT_FALSE(popups().IsActivePopup(UIConstants::UILevelGoal));
    EXPECT_TRUE(popups().IsActivePopup(UIConstants::UILoading)) << "the level is loading";
  }
}

TEST_F(LevelGoalTest, ClosingUndoesTheChoiceOnceAndSpendsNothing) {
  // The counts are set once for both passes, so a booster spent by either way of closing would
  // show as 0.
  for (BoostType t : kOffered) CurrencyManager::SetBooster(t, 1, false);
  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "outside" : "close");
    LevelGoalController* goal = OpenGoal(29);
    ASSERT_NE(goal, nullptr);
    int quits = 0;
    EventManager::Subscribe<LevelGoalQuit>(
        engine::AnyRef(&quits), engine::Action<const LevelGoalQuit&>::Keyed(&quits, [&](auto&) { ++quits; }));
    Button(goal, BoostType::SuperStaff)->btnUse->Click();
    Button(goal, BoostType::DoubleIncome)->btnUse->Click();
    // Seeing the flag set first gives the later check its meaning: closing has cleared a choice
    // that was really made.
    EXPECT_TRUE(GamePlayManager::boostData->superStaff);
    if (outside) {
      // The second call arrives while the popup is already closing. It must not send LevelGoalQuit
      // again, so the count stays at 1.
      goal->OnClickBtnOutSide();
      goal->OnClickBtnOutSide();
    } else {
      goal->OnClickBtnClose();
      goal->OnClickBtnClose();
    }
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(GamePlayManager::boostData->superStaff);
    EXPECT_FALSE(GamePlayManager::boostData->doubleIncome);
    for (BoostType t : kOffered) EXPECT_EQ(Held(t), 1);
    // The key alone identifies the subscription, so no callback is needed to remove it. It has to
    // go before this pass ends, because the handler refers to the local counter.
    EventManager::Unsubscribe<LevelGoalQuit>(engine::Action<const LevelGoalQuit&>::Keyed(&quits, nullptr));
    // Gives the popup time to finish closing before the next pass opens it again.
    RunFor(0.5);
  }
}

TEST_F(LevelGoalTest, BoostersUnlockWhenTheirLevelIsNextAndALockedOneHintsWhere) {
  // SuperMachines unlocks at level 28 of hotel 1: 27 levels won is the edge.
  struct Case {
    int won;
    bool unlocked;
  };
  for (const Case& c : {Case{26, false}, Case{27, true}}) {
    SCOPED_TRACE(c.won);
    Hotel(1)->SetUnLock(1);
    Hotel(1)->SetLevel(c.won);
    EXPECT_EQ(BoostManager::IsUnLock(BoostType::SuperMachines), c.unlocked);
  }
  // Only the hotel's unlock flag is cleared. The 27 levels won remain stored, so progress alone
  // must not unlock a booster.
  Hotel(1)->SetUnLock(0);
  EXPECT_FALSE(BoostManager::IsUnLock(BoostType::SuperStaff)) << "its hotel must be unlocked";

  LevelGoalController* goal = OpenGoal(26);
  ASSERT_NE(goal, nullptr);
  BoosterButton* machines = Button(goal, BoostType::SuperMachines);
  EXPECT_TRUE(machines->lockRoot->activeSelf());
  EXPECT_FALSE(machines->unlockRoot->activeSelf());
  ASSERT_TRUE(machines->btnLock->Click());
  // One hint object serves all three taps, and its height tells them apart: the first tap shows it
  // at 90, the second moves it to 80 still visible, and the third hides it.
  HintText* hint = goal->boosterCtrl->hintText.get();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->txtMsg->text, "Unlocks at level 28 of " + GameUtils::GetHotelName(1));
  EXPECT_EQ(hint->transform()->localPosition().y, 90);
  machines->btnLock->Click();
  EXPECT_EQ(hint->transform()->localPosition().y, 80);
  EXPECT_TRUE(hint->gameObject()->activeSelf());
  machines->btnLock->Click();
  EXPECT_FALSE(hint->gameObject()->activeSelf());
}

TEST_F(LevelGoalTest, ABoosterWithNoneLeftOpensTheBuyPopupAndItsCountFollowsAPurchase) {
  // A minimal template is enough, but it must name BuyBoostController, since the cast below looks
  // for that component in the popup that opens.
  WriteTemplate(UIConstants::UIBuyBoost,
                R"json({"name": "Buy", "components": [{"type": "Canvas"}, {"type": "BuyBoostController"}]})json");
  CurrencyManager::SetBooster(BoostType::SuperStaff, 0, false);
  LevelGoalController* goal = OpenGoal(29);
  ASSERT_NE(goal, nullptr);
  BoosterButton* staff = Button(goal, BoostType::SuperStaff);
  // With none held, the button shows a plus sign in place of the number 0.
  EXPECT_EQ(staff->txtQuantity->text, "+");
  ASSERT_TRUE(staff->btnUse->Click());
  auto* buy = dynamic_cast<BuyBoostController*>(popups().uiPool[UIConstants::UIBuyBoost].get());
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->boostType, BoostType::SuperStaff);
  // The tap that opens the buy popup must not also choose the booster, because there is none to
  // spend.
  EXPECT_FALSE(staff->isUsing);
  // No frame runs between the purchase and the check, so the button has to update within this
  // call: 0 + 3 shows as 3.
  CurrencyManager::AddBooster(BoostType::SuperStaff, 3, true);
  EXPECT_EQ(staff->txtQuantity->text, "3");
  EXPECT_FALSE(staff->isUsing) << "a purchase does not choose it";
}

TEST_F(LevelGoalTest, PlayWithoutALifeOpensTheBuyLivesPopupWithTheSameHideCallback) {
  Hotel(1)->SetLevel(3);
  StayIn(1);
  ASSERT_NE(EnterMap(), nullptr);
  RunFor(0.5);
  while (HeartManager::CanPlay()) HeartManager::Minus();
  int hidden = 0;
  const std::string file = UIConstants::UIBuyHeart + ".json";
  // Without its template the popup cannot open, so no later close could run the callback. It must
  // run at once, or whatever waits for it would hang.
  RemoveTemplate(UIConstants::UIBuyHeart);
  Screen()->OnClickBtnPlay([&] { ++hidden; });
  EXPECT_EQ(hidden, 1) << "no buy-lives popup: the chain goes on at once";

  // Puts the saved template back, so the same call now opens the real popup and the two outcomes
  // can be compared.
  std::filesystem::copy_file(saved_ / file, dir_.path() / file);
  Screen()->OnClickBtnPlay([&] { ++hidden; });
  UIPopup* top = TopPopup();
  ASSERT_NE(top, nullptr);
  EXPECT_NE(dynamic_cast<BuyHeartController*>(top), nullptr);
  // The callback waits while the popup is open. The count is still 1 from the first call and
  // reaches 2 only after the close.
  EXPECT_EQ(hidden, 1);
  top->OnClickBtnClose();
  RunFor(0.5);
  EXPECT_EQ(hidden, 2);
}

TEST_F(LevelGoalTest, TheDeveloperLevelInputTakesAWholeNumberWithinTheHotelsLevels) {
  struct Case {
    const char* text;
    std::optional<int> level;
  };
  // Both ends of the range count as valid, so 1 and 30 pass while 0 and 31 do not. Signs and
  // leading spaces, which common number parsers accept, are refused, and so is a number too large
  // for an int, which must not wrap into the range.
  const Case cases[] = {{"1", 1},
                        {"30", 30},
                        {"0", std::nullopt},
                        {"31", std::nullopt},
                        {"-3", std::nullopt},
                        {"+3", std::nullopt},
                        {"3.5", std::nullopt},
                        {" 3", std::nullopt},
                        {"3a", std::nullopt},
                        {"", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The second argument is the highest level allowed. The parser is called without an instance,
    // so this test needs no map.
    EXPECT_EQ(UIMap::ParseDeveloperLevel(c.text, 30), c.level);
  }
}

}  // namespace
