// The in-level top bar (clock, score against the goal, fills) and the
// booster bar's Genie and Rocket.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/currency/currency_manager.h"
#include "level/effects/effect_manager.h"
#include "level/game_support.h"
#include "level/ui/boost_gameplay_controller.h"
#include "level/ui/ui_canvas_gameplay.h"
#include "level_screens_fixture.h"
#include "platform/engine/component.h"
#include "store/buy/buy_boost_controller.h"

namespace {

using GamePlay::BoostGameplayController;
using GamePlay::GamePlayManager;
using GamePlay::GameSupport;
using GamePlay::LevelData;
using level_test::Record;

// It subscribes in OnEnable, so it hears notices from the moment its object is active. The counts
// add up over a whole test and are never reset, so a check compares totals.
struct BoosterListener : engine::Component {
  int genies = 0, rockets = 0;
  void OnGenie() { ++genies; }
  void OnRocket() { ++rockets; }
  void OnEnable() override {
    GamePlayManager::onUsingGenie->Add(engine::Action<>(this, &BoosterListener::OnGenie));
    GamePlayManager::onUsingRocket->Add(engine::Action<>(this, &BoosterListener::OnRocket));
  }
};

class TopBarTest : public level_test::LevelScreensTest {
 protected:
  // The record must be complete before this call: it is installed as level 2 first, and the level
  // begins right after.
  void Start(LevelData record) {
    UseLevel(2, record);
    Begin();
  }
  // Both fills run from 0, empty, to 1, full.
  float TimeFill() { return bar()->imgBgTime->fillAmount; }
  float ScoreFill() { return bar()->imgProcess->fillAmount; }
  BoostGameplayController* boosters() {
    return GamePlay::UiCanvasGameplay::Instance()->boostGamePlay->GetComponent<BoostGameplayController>();
  }
};

TEST_F(TopBarTest, ALevelOfNinetySecondsShowsItsLastSecondAsZeroAndEndsAtTheNinetyFirstTick) {
  LevelData record = Record(0, 90);
  record.keys = 1;
  Start(record);
  EXPECT_EQ(bar()->txtTime->text, "1:30");
  EXPECT_FLOAT_EQ(TimeFill(), 1);
  // The extra 0.02 s puts the check just after a tick rather than on it. It carries through the
  // later steps: 1.02 + 44 + 45 = 90.02 s, just past the 90th tick.
  Play(1.02);
  EXPECT_EQ(bar()->txtTime->text, "1:29");
  Play(44);
  // 45 of 90 ticks are gone, so half the bar is left.
  EXPECT_NEAR(TimeFill(), 0.5f, 1e-4);
  Play(45);
  // Zero reads as a plain "0", not as "0:00", and reaching it does not yet end the level.
  EXPECT_EQ(bar()->txtTime->text, "0");
  EXPECT_FLOAT_EQ(TimeFill(), 0);
  EXPECT_FALSE(GamePlayManager::HasGameResult());
  Play(1);
  EXPECT_TRUE(GamePlayManager::HasGameResult()) << "the 91st tick ends the level";
  EXPECT_EQ(bar()->countTime, 91);
  // With 91 ticks counted against a limit of 90, the plain quotient would be -1/90, so the fill
  // has to be held at 0.
  EXPECT_GE(TimeFill(), 0) << "never below empty";
}

// A goal or a time limit of 0 would be a divisor of 0, and 0/0 gives NaN, which then spoils the
// fill. Each case sets one of the two to 0.
TEST_F(TopBarTest, FillsOfALevelWithoutGoalOrTimeStayNumbers) {
  struct Case {
    const char* name;
    int timeLimit;
    int keys;
    float scoreFill;  // after a score is reported
    float timeFill;   // after the first tick
  } cases[] = {{"no goal", 60, 0, 1, 1 - 1.0f / 60}, {"no time", 0, 2, 0.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData record = Record(0, c.timeLimit);
    record.keys = c.keys;
    Start(record);
    bar()->SetUpCurrentScore(1);
    EXPECT_FALSE(std::isnan(ScoreFill()));
    EXPECT_FLOAT_EQ(ScoreFill(), c.scoreFill);
    Play(1.02);
    EXPECT_FALSE(std::isnan(TimeFill()));
    EXPECT_NEAR(TimeFill(), c.timeFill, 1e-4);
    // The loop starts the same level again, so a pause or popup left by this case must be gone
    // before the next one. The two checks below then find both fills back at their starting
    // values.
    level->UnPause();
    level->RefreshLevel();
    PopupManager::Instance()->CloseAllPopups();
    EXPECT_FLOAT_EQ(TimeFill(), 1) << "reset for the next level";
    EXPECT_FLOAT_EQ(ScoreFill(), 0);
  }
}

TEST_F(TopBarTest, ReachingTheGoalShowsTheDoneMarkOnceAndTheScoreGoesOn) {
  LevelData record = Record(5, 90);
  // The goal shown comes from the keys, 3, and not from the 5 passed to Record.
  record.keys = 3;
  Start(record);
  EXPECT_EQ(bar()->txtGoal->text, "3");
  for (int i = 0; i < 2; ++i) level->AddKeysRoom();
  EXPECT_NEAR(ScoreFill(), 2.0f / 3, 1e-5);
  EXPECT_FALSE(bar()->imgGoalDone->gameObject()->activeSelf());
  level->AddKeysRoom();
  EXPECT_TRUE(bar()->imgGoalDone->gameObject()->activeSelf());
  EXPECT_FALSE(bar()->txtGoal->gameObject()->activeSelf());
  // The mark is active at once, but its fill is animated; 0.6 s is enough for it to reach 1.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(bar()->imgGoalDone->fillAmount, 1);
  // A key beyond the goal still counts, giving 4, while the score fill stays at 1 instead of 4/3.
  // No time passes before the mark is read, so an animation started again from empty would show
  // here.
  level->AddKeysRoom();
  EXPECT_EQ(bar()->txtCurrentScore->text, "4");
  EXPECT_EQ(bar()->currentScore, 4);
  EXPECT_FLOAT_EQ(bar()->imgGoalDone->fillAmount, 1) << "shown once: no second animation";
  EXPECT_FLOAT_EQ(ScoreFill(), 1);
  level->AddLike();  // not the goal: not reported
  EXPECT_EQ(bar()->currentScore, 4);
}

TEST_F(TopBarTest, TheForbiddenMissMarksAndTheGoalIconFollowTheLevel) {
  LevelData record = Record(2, 60);
  // Likes are the goal of this record, which is why the icon must be the "like" sprite. Only the
  // trash and expiry bans are set, so the key mark stays hidden.
  record.likes = 4;
  record.no_trash = 1;
  record.no_expire = 1;
  Start(record);
  EXPECT_TRUE(bar()->iconTrash->activeSelf());
  EXPECT_TRUE(bar()->iconMissOrder->activeSelf());
  EXPECT_FALSE(bar()->iconMissKey->activeSelf());
  ASSERT_TRUE(bar()->iconGoal->sprite);
  EXPECT_EQ(bar()->iconGoal->sprite->name, "like");
  // The floor's first guest may have come already: each arrival counts one down.
  const int left = std::stoi(bar()->txtNumCus->text);
  EXPECT_LE(left, 2);
  // The result is compared with the number just read, so the check holds whether or not a guest
  // had already arrived.
  level->HandleCusChange();
  EXPECT_EQ(bar()->txtNumCus->text, std::to_string(left - 1));
}

TEST_F(TopBarTest, BoosterCountsReadAsPlusUpToNinetyNineAndNinetyNinePlus) {
  struct Case {
    int owned;
    const char* shown;
  } cases[] = {{-1, "+"}, {0, "+"}, {1, "1"}, {7, "7"}, {99, "99"}, {100, "99+"}, {250, "99+"}};
  // Nothing owned and a negative count both read "+". The edge is between 99, still shown exactly,
  // and 100, the first to read "99+".
  for (const Case& c : cases) EXPECT_EQ(BoostGameplayController::CountText(c.owned), c.shown) << c.owned;

  // Progress 20 lies past the Genie's unlock at level 16, so its count is on show.
  Progress(20);
  CurrencyManager::SetBooster(BoostType::Genie, 0);
  Start(Record(2, 60));
  RunFrames(1);
  EXPECT_EQ(boosters()->txtNumGenie->text, "+");
  // No frame runs between this call and the check, so the text has to change within the call
  // itself.
  CurrencyManager::AddBooster(BoostType::Genie, 100);
  EXPECT_EQ(boosters()->txtNumGenie->text, "99+") << "the bar hears the count change";
}

TEST_F(TopBarTest, AGenieOrRocketOwnedIsSpentAndRaisesItsNotice) {
  Progress(20);
  CurrencyManager::SetBooster(BoostType::Genie, 2);
  CurrencyManager::SetBooster(BoostType::Rocket, 1);
  // The listener is in place before the level starts and before the first tap, so no notice is
  // missed.
  auto* heard = eng().CreateObject("listener")->AddComponent<BoosterListener>();
  Start(Record(3, 60));
  RunFrames(1);
  // A locked booster would answer the tap with its tip instead of being spent, so the test stops
  // here if the Genie is locked.
  ASSERT_TRUE(boosters()->isUnlockGen);
  EXPECT_FALSE(boosters()->lockGenie->activeSelf());

  ASSERT_TRUE(Tap(boosters()->btnGenie));
  EXPECT_EQ(heard->genies, 1);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Genie), 1);
  EXPECT_EQ(boosters()->txtNumGenie->text, "1");
  // The use counters go by other names than the boosters: the Genie counts in countUsingMagicWand,
  // the Rocket in countUsingMusicShow.
  EXPECT_EQ(GameSupport::countUsingMagicWand.get(), 1);
  EXPECT_TRUE(Playing("Room_Clean"));

  ASSERT_TRUE(Tap(boosters()->btnRocket));
  EXPECT_EQ(heard->rockets, 1);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Rocket), 0);
  EXPECT_EQ(GameSupport::countUsingMusicShow.get(), 1);
  EXPECT_TRUE(GamePlay::EffectManager::Instance()->fxBoostMusic);

  ASSERT_TRUE(Tap(boosters()->btnRocket));  // none left: the buy-booster popup holds the level
  // With a count of 0 the tap raises no notice, so the total stays at 1.
  EXPECT_EQ(heard->rockets, 1);
  auto* buy = dynamic_cast<BuyBoostController*>(PopupManager::Instance()->uiPool[UIConstants::UIBuyBoost].get());
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->boostType, BoostType::Rocket);
  EXPECT_TRUE(level->IsPause());
  buy->OnClickBtnClose();
  RunFor(0.5);
  EXPECT_FALSE(level->IsPause()) << "closing it resumes the level";

  level->HandleGameWin();
  // One Genie is still owned, so it is the result, not an empty stock, that makes this tap do
  // nothing.
  Tap(boosters()->btnGenie);
  EXPECT_EQ(heard->genies, 1) << "after the result the boosters do nothing";
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Genie), 1);
}

TEST_F(TopBarTest, ALockedBoostersTipOpensClosesAndGivesWayToTheOther) {
  Start(Record(2, 60));
  RunFrames(1);
  BoostGameplayController* bar = boosters();
  ASSERT_FALSE(bar->isUnlockGen);
  EXPECT_TRUE(bar->lockGenie->activeSelf());
  EXPECT_FALSE(bar->txtNumGenie->gameObject()->parent()->activeSelf()) << "no count while locked";
  EXPECT_EQ(bar->imgGen->sprite, bar->iconGenDis);

  ASSERT_TRUE(Tap(bar->btnGenie));
  EXPECT_TRUE(bar->inforGenie->activeSelf());
  EXPECT_EQ(bar->txtLockGenie->text, "Unlocks at level 16 of Sunny Bay Hotel");
  Tap(bar->btnGenie);
  EXPECT_FALSE(bar->inforGenie->activeSelf()) << "a second tap closes it";
  // The Genie's tip is opened again so that the Rocket's tap has an open tip to replace.
  Tap(bar->btnGenie);
  Tap(bar->btnRocket);
  EXPECT_FALSE(bar->inforGenie->activeSelf());
  EXPECT_TRUE(bar->inforRocket->activeSelf());
  RunFor(3.5);
  EXPECT_FALSE(bar->inforRocket->activeSelf()) << "it closes by itself";
  // This test sets no booster counts, so 3 is the starting stock, unchanged after three taps on
  // the locked Genie.
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Genie), 3) << "nothing spent";
}

}  // namespace
