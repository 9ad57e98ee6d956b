// The win and lose popups: the coin total credited once, the doubling video,
// retry, upgrade and the way back to the map, and the parameters of the
// result events.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "foundation/currency/currency_manager.h"
#include "foundation/lives/heart_manager.h"
#include "level/game_support.h"
#include "level/ui/ui_game_lose.h"
#include "level/ui/ui_game_pause.h"
#include "level/ui/ui_game_win.h"
#include "level/ui/ui_lose_heart.h"
#include "level_screens_fixture.h"
#include "platform/engine/object.h"
#include "screens/tips/tip_text.h"
#include "store/ads/all_ads_manager.h"
#include "support/golden.h"

namespace {

using GamePlay::GamePlayManager;
using GamePlay::GamePreviousState;
using GamePlay::LevelData;
using GamePlay::UIGameLose;
using GamePlay::UIGameWin;
using level_test::Record;

// Brings a level to its win or lose popup and compares what the player is paid with what analytics
// records. The fakes stand in for the ad network and for the analytics service.
class ResultPopupsTest : public level_test::LevelScreensTest {
 protected:
  // Hotel 1 after `won` levels: likes unlock after 3, smiles after 7, match keys after 11.
  void Start(const LevelData& record, int won = 5) {
    // Progress comes first, because the unlocked counters depend on it, and the level is begun
    // last. Results that a test wants to set go into dataCount after this call.
    Progress(won);
    UseLevel(3, record);
    Begin();
  }
  UIGameWin* Win() {
    // The result of the wait is not checked. If the popup does not come within 3 s, the lookup at
    // the end gives null and the calling test reports it.
    level->HandleGameWin();
    // The popup follows the main character's reaction.
    driver().RunUntil([] { return PopupManager::Instance()->IsActivePopup(UIConstants::UIGameWin); }, 3);
    RunFrames(1);
    return Open<UIGameWin>(UIConstants::UIGameWin);
  }
  UIGameLose* Lose(GamePreviousState reason) {
    // The reason has to be set before the loss is handled, because the popup chooses from it
    // whether to show a broken rule or just the score.
    GamePlayManager::previousState = reason;
    level->HandleGameLose();
    driver().RunUntil([] { return PopupManager::Instance()->IsActivePopup(UIConstants::UIGameLose); }, 3);
    RunFrames(1);
    return Open<UIGameLose>(UIConstants::UIGameLose);
  }
  // The ad layer on the mediation network with a video ready.
  void VideoReady() {
    // The network is started before a video is offered. Tests set rewardedAvailable again before
    // each further video.
    ExternalModules::AllAdsManager::Instance()->DoStart();
    fakes().mediationAds->rewardedAvailable = true;
  }
  void CloseVideo(bool rewarded) {
    // The outcome is delivered to the fake first, and the step after it lets the game handle it.
    // Coins are compared only after that.
    fakes().mediationAds->PlayRewarded(rewarded);
    Step();
  }
  int Coins() { return CurrencyManager::GetCoin(1); }
  // Counts over the whole test, so a test that wins several times has to subtract the number it
  // read before.
  int Sent(const std::string& name) {
    int n = 0;
    for (const auto& e : fakes().analytics->events()) n += e.name == name;
    return n;
  }
  // The parameters of the last event of that name, one "name=value" a line.
  std::string Parameters(const std::string& name) {
    // The text is cleared at each match, so the last event of that name that carries parameters
    // remains. A name that was never sent gives an empty string.
    std::ostringstream out;
    for (const auto& e : fakes().analytics->events()) {
      if (e.name != name || !e.parameters) continue;
      out.str("");
      for (const auto& p : *e.parameters) {
        out << p.name << "=";
        // A parameter value is a variant, and the visitor writes whichever type it holds.
        std::visit([&out](const auto& v) { out << v; }, p.value);
        out << "\n";
      }
    }
    std::string text = out.str();
    // Drops the line break after the last parameter, so the text has none at its end.
    if (!text.empty()) text.pop_back();
    return text;
  }
  static std::string Label(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
};

// The total is 150 coins plus 2 for each of 10 likes, 170 in all. Three forbidden misses add 25
// each, which gives 245. Unlocked smiles add 4 each, which gives 182 for 3 of them.
TEST_F(ResultPopupsTest, TheCoinTotalAddsTheUnlockedCountersAndTheForbiddenMisses) {
  struct Case {
    const char* name;
    int won;  // levels behind the player
    bool noTrash, noMissKey, noMissOrder;
    int total;
    bool smileRow;
  } cases[] = {
      {"likes unlocked, smiles locked, no rule", 5, false, false, false, 170, false},
      {"every miss forbidden", 5, true, true, true, 245, false},
      {"smiles unlocked too", 8, false, false, false, 170 + 3 * 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData record = Record(2, 90);
    record.gold = 100;
    record.no_trash = c.noTrash;
    record.no_banished = c.noMissKey;
    record.no_expire = c.noMissOrder;
    Start(record, c.won);
    GamePlayManager::dataCount->gold = 150;
    GamePlayManager::dataCount->likes = 10;
    GamePlayManager::dataCount->smiles = 3;
    // Read again in each round, since the rounds share one wallet and earlier wins have already
    // been credited.
    const int before = Coins();
    const int wins = Sent("GameWin");
    UIGameWin* win = Win();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->coinTotal, c.total);
    EXPECT_EQ(Coins(), before + c.total) << "credited as the popup opens";
    EXPECT_EQ(Label(win->txtCoinLike), "20");
    // The row is the parent of its label, so a locked counter hides its icon together with its
    // number. Three smiles are earned in every case but are paid only when unlocked.
    EXPECT_EQ(win->txtNumSmile->gameObject()->parent()->activeSelf(), c.smileRow);
    EXPECT_FALSE(win->txtNumMatchKey->gameObject()->parent()->activeSelf()) << "match keys are still locked";
    EXPECT_EQ(Label(win->txtCoinTrash), c.noTrash ? "25" : "0");
    EXPECT_EQ(Label(win->txtCoinMissKey), c.noMissKey ? "25" : "0");
    EXPECT_EQ(Label(win->txtCoinMissOrder), c.noMissOrder ? "25" : "0");
    EXPECT_EQ(win->trash->activeSelf(), c.noTrash);
    EXPECT_EQ(win->trashDis->activeSelf(), !c.noTrash);
    EXPECT_EQ(win->missOrderDis->activeSelf(), !c.noMissOrder);
    EXPECT_EQ(Label(win->txtTitle), "Level 3 complete!");
    // The total on the label is reached only after a moment, while the coins themselves were
    // already credited above.
    RunFor(1.6);
    EXPECT_EQ(Label(win->txtTotalCoin), "+" + std::to_string(c.total));

    // Switching the object off and on runs its enable step a second time. Neither the credit nor
    // the win event may be repeated by that.
    win->gameObject()->SetActive(false);
    win->gameObject()->SetActive(true);
    EXPECT_EQ(Coins(), before + c.total) << "shown again, the popup pays nothing more";
    EXPECT_EQ(Sent("GameWin"), wins + 1);
    // Takes the level back to its start, so the next round can begin in the same scene without
    // counters or popups of this one.
    level->UnPause();
    level->RefreshLevel();
    PopupManager::Instance()->CloseAllPopups();
  }
}

// Three videos are played for one win: one is closed early, one is watched to its end, and one
// comes after the reward was paid. Only the second may credit anything.
TEST_F(ResultPopupsTest, TheDoubleCreditsTheTotalOnceMoreForOneCompletedVideo) {
  LevelData record = Record(2, 90);
  record.gold = 100;
  Start(record);
  GamePlayManager::dataCount->gold = 150;
  GamePlayManager::dataCount->likes = 10;
  VideoReady();
  UIGameWin* win = Win();
  const int credited = Coins();
  ASSERT_EQ(win->coinTotal, 170);

  ASSERT_TRUE(Tap(win->btnWatchAd));
  // An unfinished video pays nothing and leaves the button in place, so the player can try again.
  CloseVideo(false);
  EXPECT_EQ(Coins(), credited) << "closed early: nothing";
  EXPECT_TRUE(win->btnWatchAd->gameObject()->activeSelf());

  fakes().mediationAds->rewardedAvailable = true;
  ASSERT_TRUE(Tap(win->btnWatchAd));
  EXPECT_EQ(fakes().mediationAds->shownVideos().back(), "GameWinX2");
  CloseVideo(true);
  Step();
  EXPECT_EQ(Coins(), credited + 170);
  EXPECT_FALSE(win->btnWatchAd->gameObject()->activeSelf());
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(4)->score, 1) << "a watched video counts";
  fakes().mediationAds->rewardedAvailable = true;
  // The button is hidden by now, so the handler is called directly. The popup must remember by
  // itself that the double was paid.
  win->OnClickBtnWatchAd();  // another completion, however it comes, pays nothing
  CloseVideo(true);
  Step();
  EXPECT_EQ(Coins(), credited + 170);
  RunFor(1.6);
  // The label shows the doubled total, 2 x 170 = 340, of which 170 had been credited when the
  // popup opened.
  EXPECT_EQ(Label(win->txtTotalCoin), "+340");

  // The second tap must not start another way out, and leaving for the map adds no coins either.
  ASSERT_TRUE(Tap(win->btnGreat));
  Tap(win->btnGreat);
  EXPECT_FALSE(level->IsInGame());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 4));
  EXPECT_EQ(Coins(), credited + 170);
}

TEST_F(ResultPopupsTest, WithoutAVideoATipSaysSoAndNothingIsCredited) {
  LevelData record = Record(2, 90);
  record.keys = 1;
  Start(record);
  UIGameWin* win = Win();
  // Read after the popup has opened, so the normal reward is already included and any further
  // change would come from the tap.
  const int credited = Coins();
  ASSERT_TRUE(Tap(win->btnWatchAd));
  Step();
  EXPECT_NE(engine::FindObjectOfType<TipText>(), nullptr);
  EXPECT_EQ(Coins(), credited);
  EXPECT_TRUE(win->btnWatchAd->gameObject()->activeSelf());
}

TEST_F(ResultPopupsTest, TheLosePopupShowsTheMissOrTheScoreAgainstTheGoal) {
  LevelData record = Record(3, 90);
  record.keys = 20;
  record.no_trash = 1;
  Start(record);
  // Twelve of the twenty keys asked for are earned, which the popup shows as "12/20".
  for (int i = 0; i < 12; ++i) level->AddKeysRoom();
  GamePlayManager::boostData->doubleIncome = true;
  UIGameLose* lose = Lose(GamePreviousState::Trash);
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->groupCondition->activeSelf());
  EXPECT_EQ(lose->iconCondition->sprite ? lose->iconCondition->sprite->name : "", "iconTrash");
  EXPECT_EQ(Label(lose->txtGoal), "12/20");
  EXPECT_EQ(lose->iconGoal->sprite ? lose->iconGoal->sprite->name : "", "key");
  EXPECT_FALSE(GamePlayManager::boostData->doubleIncome) << "the chosen boosters end with the loss";
  EXPECT_TRUE(Playing("Game_Lose"));
  EXPECT_TRUE(lose->btnUpgrade->gameObject()->activeSelf());
  // The upgrade popup opens on top and the lose popup stays below it, so the player still has the
  // choices of the lost level.
  ASSERT_TRUE(Tap(lose->btnUpgrade));
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGameLose)) << "the upgrade screen opens above";
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIUpgrade)) << "the upgrade popup opened";

  level->UnPause();
  level->RefreshLevel();
  PopupManager::Instance()->CloseAllPopups();
  // Without the rule the second loss is a missed score. The counters start from zero in the new
  // level, so the label reads "0/20".
  record.no_trash = 0;
  UseLevel(3, record);
  Begin();
  lose = Lose(GamePreviousState::NotEnoughKey);
  EXPECT_FALSE(lose->groupCondition->activeSelf()) << "a missed score shows no rule";
  EXPECT_EQ(Label(lose->txtGoal), "0/20");
  ASSERT_TRUE(Tap(lose->btnClose));
  EXPECT_FALSE(level->IsInGame());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 4));
}

TEST_F(ResultPopupsTest, RetryStartsTheLevelAgainInPlaceOnlyWithALifeLeft) {
  LevelData record = Record(3, 90);
  record.keys = 2;
  Start(record);
  while (HeartManager::GetHeart() > 1) HeartManager::Minus();
  // One life is left at this point and the loss takes it, so the first tap on play meets an empty
  // count.
  UIGameLose* lose = Lose(GamePreviousState::NotEnoughKey);
  ASSERT_EQ(HeartManager::GetHeart(), 0) << "the loss spent the last life";
  ASSERT_TRUE(Tap(lose->btnPlay));
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIBuyHeart)) << "the buy-lives popup opens";
  EXPECT_TRUE(GamePlayManager::HasGameResult()) << "the level stays on its lose popup";
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGameLose));

  // One life is enough to retry. It must still be there afterwards, because the life was already
  // paid for when the level was lost.
  HeartManager::AddHeart(1);
  const std::string scene = active();
  ASSERT_TRUE(Tap(lose->btnPlay));
  // The second tap may not restart the level again, so exactly one retry event is expected below.
  Tap(lose->btnPlay);
  EXPECT_TRUE(level->IsInGame());
  EXPECT_FALSE(GamePlayManager::HasGameResult());
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal)) << "the goal banner again";
  EXPECT_EQ(HeartManager::GetHeart(), 1) << "the retry itself spends nothing";
  EXPECT_EQ(Sent("RetryGameLose"), 1);
  EXPECT_TRUE(Playing("Bg_Gameplay"));
  // Plays through the goal banner. The clock then shows the full 90 s as "1:30", not the time left
  // from the lost try.
  RunUntilPlay();
  EXPECT_FALSE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGameLose));
  EXPECT_EQ(bar()->txtTime->text, "1:30");
  EXPECT_EQ(active(), scene) << "no scene load";
}

// Every counter of the result events apart, so a value in the wrong place shows.
TEST_F(ResultPopupsTest, TheResultEventsSendTheirParametersInOrder) {
  // The code is both the ending of the event name and the name of the golden file, while plain is
  // the second event sent for the same result.
  struct Case {
    const char* code;
    const char* plain;
  } cases[] = {{"W", "GameWin"}, {"L", "GameLose"}, {"B", "BackMap"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    LevelData record = Record(3, 90);
    record.gold = 150;
    record.likes = 3;
    record.keys = 2;
    record.smiles = 4;
    record.match_keys = 1;
    record.no_trash = 1;
    record.no_expire = 1;
    Start(record, 10);
    // The counters are set in the running level. Each lies above its goal, and most values differ,
    // so swapped parameters change the text.
    LevelData& earned = GamePlayManager::dataCount.get();
    earned.gold = 160;
    earned.likes = 5;
    earned.smiles = 6;
    earned.match_keys = 2;
    earned.keys = 3;
    GamePlay::GameSupport::countUsingNSC = 1;
    GamePlay::GameSupport::countUsingMusicShow = 2;
    GamePlay::GameSupport::countUsingMagicWand = 3;
    GamePlayManager::boostData->doubleIncome = true;
    GamePlayManager::boostData->superMachines = true;
    const std::string code = c.code;
    // A win and a loss are triggered directly. The third result has no such call and is reached as
    // the player does it, through pause, quit and the confirmation.
    if (code == "W") {
      Win();
    } else if (code == "L") {
      Lose(GamePreviousState::NotEnoughCoin);
    } else {
      ASSERT_TRUE(Tap(bar()->btnPause));
      RunFrames(1);
      ASSERT_TRUE(Tap(Open<GamePlay::UIGamePause>(UIConstants::UIGamePause)->btnQuit));
      RunFrames(1);
      ASSERT_TRUE(Tap(Open<GamePlay::UILoseHeart>(UIConstants::UILoseHeart)->btnYes));
    }
    const std::string sent = Parameters("LVL01_01_0003" + code);
    // The names, the values and their order must all match the golden text, so moving a parameter
    // fails here even when its value is right.
    EXPECT_EQ(sent, testing_support::ReadGolden("level/data/golden/result_" + code + ".txt"));
    EXPECT_EQ(Parameters(c.plain), sent) << "the plain event carries the same list";
    // The next case starts its level in the same scene, so this one has to be unpaused and reset,
    // and its popups closed.
    level->UnPause();
    level->RefreshLevel();
    PopupManager::Instance()->CloseAllPopups();
  }
}

}  // namespace
