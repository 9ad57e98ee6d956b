// The life cycle of a level: the end tests and the result, the second-chance
// choice, the pause guards, the spawn repeat and the reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/lives/heart_manager.h"
#include "level/flow/application_activity.h"
#include "level/flow/second_chance_pack.h"
#include "level/game_support.h"
#include "level_fixture.h"
#include "map/achievements/achievement_manager.h"
#include "platform/engine/component.h"

namespace {

using GamePlay::GamePlayManager;
using GamePlay::GamePreviousState;
using GamePlay::LevelData;
using level_test::Record;

// Counts the level's pause, resume and reset notifications while enabled.
struct Listener : engine::Component {
  int pauses = 0, resumes = 0, resets = 0;
  void OnPause() { ++pauses; }
  void OnResume() { ++resumes; }
  void OnReset() { ++resets; }
  // Subscribes to the level's static events, so the counters start from the moment the component
  // is enabled. Tests add it before the first event they want counted.
  void OnEnable() override {
    GamePlayManager::onGamePause->Add(engine::Action<>(this, &Listener::OnPause));
    GamePlayManager::onUnPause->Add(engine::Action<>(this, &Listener::OnResume));
    GamePlayManager::onResetLevel->Add(engine::Action<>(this, &Listener::OnReset));
  }
};

// Most of these tests place no floor. The guests pointer is then null and Play only runs frames,
// so the tests report departures and misses to the level manager themselves.
class LifeCycleTest : public level_test::LevelTest {
 protected:
  Listener* Listen() { return eng().CreateObject("listener")->AddComponent<Listener>(); }
  // Reports departures straight to the level manager, which is enough to reach its end test
  // without any guest object.
  void GuestsLeave(int n) {
    for (int i = 0; i < n; ++i) level->HandleCusGoOut();
  }
};

// The level has two guests, so the first departure must leave it open and the second must decide
// it. A goal of 100 is met by exactly 100 and missed by 99.
TEST_F(LifeCycleTest, TheLastGuestLeavingEndsTheLevelAndTheResultFollowsTheGoal) {
  struct Case {
    const char* name;
    // A pointer to member can serve both the record, where it sets the goal, and dataCount, where
    // it sets the amount earned, because both have the same fields.
    int LevelData::*goal;  // nothing: a level without a goal counter
    int earned;            // of the goal's counter
    GamePreviousState result;
  };
  const Case cases[] = {
      {"coins reached", &LevelData::gold, 100, GamePreviousState::Win},
      {"coins short", &LevelData::gold, 99, GamePreviousState::NotEnoughCoin},
      {"likes short", &LevelData::likes, 0, GamePreviousState::NotEnoughLike},
      {"smiles short", &LevelData::smiles, 0, GamePreviousState::NotEnoughSmile},
      {"keys short", &LevelData::keys, 0, GamePreviousState::NotEnoughKey},
      {"match keys short", &LevelData::match_keys, 0, GamePreviousState::NotEnoughMatchKey},
      {"no goal", nullptr, 0, GamePreviousState::Win},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData record = Record(2, 60);
    if (c.goal) record.*(c.goal) = 100;
    UseLevel(3, record);
    Begin();
    const int lives = HeartManager::GetHeart();
    // Set after Begin, so that the start of the level cannot overwrite it. The row without a goal
    // writes 0 to the gold counter, which must not matter.
    GamePlayManager::dataCount.get().*(c.goal ? c.goal : &LevelData::gold) = c.earned;
    GuestsLeave(1);
    EXPECT_FALSE(GamePlayManager::HasGameResult()) << "a guest is still on the floor";
    GuestsLeave(1);
    EXPECT_TRUE(GamePlayManager::HasGameResult());
    EXPECT_EQ(GamePlayManager::previousState.get(), c.result);
    EXPECT_TRUE(driver().RunUntil([&] { return level->IsPause(); }, 3))
        << "the result holds the floor once the main character's reaction played";
    const bool won = c.result == GamePreviousState::Win;
    // Only a win moves the hotel's progress to the level played, 3; after a loss it stays at 0.
    EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->Level(), won ? 3 : 0);
    EXPECT_EQ(HeartManager::GetHeart(), won ? lives : lives - 1) << "a loss spends its life at once";
    // Brings the level and the saved data back for the next row. Without SetLevel(0) the 3 from
    // the winning first row would still be there when the losing second row expects 0, and the
    // losing rows would go on taking lives from the same store.
    level->UnPause();
    level->RefreshLevel();
    DataManager::Get()->GetDataHotel(1)->SetLevel(0);
    HeartManager::SetFullHeart();
  }
}

// With no guests and no departures, only the clock can end this level. The unmet goal of one key
// then names the reason.
TEST_F(LifeCycleTest, TheClockShowsZeroAfterTheTimeLimitAndEndsTheLevelOneSecondLater) {
  LevelData record = Record(0, 60);
  record.keys = 1;
  UseLevel(2, record);
  Begin();
  EXPECT_EQ(bar()->txtTime->text, "1:00");
  // The extra 0.02 s puts each check just past a whole second: 1.02 s shows 59, 60.02 s shows 0,
  // and 61.02 s has the result.
  Play(1.02);
  EXPECT_EQ(bar()->txtTime->text, "59");
  Play(59);
  EXPECT_EQ(bar()->txtTime->text, "0");
  EXPECT_FALSE(GamePlayManager::HasGameResult());
  Play(1);
  EXPECT_TRUE(GamePlayManager::HasGameResult());
  EXPECT_EQ(GamePlayManager::previousState.get(), GamePreviousState::NotEnoughKey);
  EXPECT_EQ(log().Count("nsc chua unlock"), 1) << "a player with no level won has no second chance";
  EXPECT_EQ(guests, nullptr);
}

// The record has no goal, so the one guest leaving wins the level at about 5 s, long before the
// clock could end it.
TEST_F(LifeCycleTest, AWinByGuestsHoldsTheClock) {
  UseLevel(2, Record(1, 60));
  Begin();
  Play(5);
  GuestsLeave(1);
  ASSERT_EQ(GamePlayManager::previousState.get(), GamePreviousState::Win);
  ASSERT_TRUE(driver().RunUntil([&] { return level->IsPause(); }, 3)) << "after the main character's reaction";
  // Read only once the pause is in place, because the clock may still tick while the main
  // character reacts.
  const int counted = bar()->countTime;
  const std::string shown = bar()->txtTime->text;
  Play(3);
  EXPECT_EQ(bar()->countTime, counted) << "the result pauses the floor, its clock included";
  EXPECT_EQ(bar()->txtTime->text, shown);
}

// The goal of 50 coins is unmet as well, yet the result must name the miss and not the coins. No
// level has been won here, so no second chance comes between the miss and the loss.
TEST_F(LifeCycleTest, AForbiddenMissEndsTheLevelAtOnceWhenNoSecondChanceIsOffered) {
  LevelData record = Record(3, 60);
  record.gold = 50;
  record.no_trash = 1;
  UseLevel(4, record);
  Begin();
  const int lives = HeartManager::GetHeart();
  level->HandleMissKey();  // not forbidden here: only counted
  EXPECT_FALSE(GamePlayManager::HasGameResult());
  level->HandleTrashItem();
  EXPECT_TRUE(GamePlayManager::HasGameResult());
  EXPECT_EQ(GamePlayManager::previousState.get(), GamePreviousState::Trash);
  // A missed key is counted in no_banished. That flag is 0 in this record, so the count went up
  // without ending the level.
  EXPECT_EQ(GamePlayManager::dataCount->no_banished, 1);
  EXPECT_EQ(HeartManager::GetHeart(), lives - 1);
  EXPECT_TRUE(driver().RunUntil([] { return PopupManager::Instance()->IsActivePopup(UIConstants::UIGameLose); }, 3))
      << "after the main character's reaction";
}

// The counterpart of the test above: with hotel 1 unlocked and ten levels won, a forbidden miss
// opens the offer and the result waits for the player's choice. A missed order falls under
// no_expire.
TEST_F(LifeCycleTest, OnceUnlockedASecondChanceIsOfferedForTheReasonAndCountedPerLevel) {
  HotelDataManager::SetUnlockHotel1();
  DataManager::Get()->GetDataHotel(1)->SetLevel(10);
  LevelData record = Record(3, 60);
  record.no_expire = 1;
  record.gold = 50;
  UseLevel(11, record);
  Begin();
  level->HandleMissOrder();
  EXPECT_EQ(GamePlayManager::countTimeNSC.get(), 1);
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UISecondChance));
  EXPECT_TRUE(GamePlayManager::showSecondChance.get());
  EXPECT_TRUE(level->IsPause()) << "the offer holds the level";
  EXPECT_FALSE(GamePlayManager::HasGameResult());
  // The same miss again, with the offer still open, must leave the count at 1.
  level->HandleMissOrder();
  EXPECT_EQ(GamePlayManager::countTimeNSC.get(), 1) << "no second offer while one is open";
}

// The reason selects a group of packs and the number of earlier offers selects the entry in it. A
// missed key and a missed order share a group, which gives "rocket" first and "rocket_staff" after
// one offer. For an unmet goal, five earlier offers still give the pack that one does.
TEST_F(LifeCycleTest, TheSecondChancePackFollowsTheReasonAndTheOffersMade) {
  const SecondChanceConfig& config = *TableManager::Instance()->tableSecondChance->datas;
  struct Case {
    GamePreviousState reason;
    int offersBefore;
    const char* pack;  // nothing offered
  };
  const Case cases[] = {
      {GamePreviousState::MissKey, 0, "rocket"},
      {GamePreviousState::MissOrder, 1, "rocket_staff"},
      {GamePreviousState::Trash, 0, "genie"},
      {GamePreviousState::NotEnoughCoin, 1, "guests_time_more"},
      {GamePreviousState::NotEnoughKey, 5, "guests_time_more"},
      {GamePreviousState::None, 0, nullptr},
      {GamePreviousState::Win, 0, nullptr},
  };
  // The reason alone labels a failing row, as its number in the enumeration.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    auto pack = GamePlay::ChooseSecondChancePack(config, c.reason, c.offersBefore);
    ASSERT_EQ(pack.has_value(), c.pack != nullptr);
    if (pack) {
      EXPECT_EQ(pack->packName, c.pack);
    }
  }
  // A copy, so that clearing the rewards leaves the shared table intact for later tests. The first
  // group is the one that serves a missed key.
  SecondChanceConfig empty = config;
  empty.dataPacks[0].rewardDatas.clear();
  EXPECT_FALSE(GamePlay::ChooseSecondChancePack(empty, GamePreviousState::MissKey, 0)) << "no entry to offer";
}

// Each call is made once in a state where it must do nothing and, where it applies, twice in a
// row. The listener shows that a repeated call sends no second notification.
TEST_F(LifeCycleTest, PauseAndResumeOnlyActInTheStateTheyBelongTo) {
  Listener* heard = Listen();
  UseLevel(2, Record(2, 60));
  ASSERT_TRUE(level->SetUpLevel());
  level->PauseGame(false);
  EXPECT_FALSE(level->IsPause()) << "not in game yet";
  level->StartLevel();
  RunUntilPlay();
  level->UnPause();
  EXPECT_EQ(heard->resumes, 0) << "nothing to resume";
  level->PauseGame(false);
  level->PauseGame(false);
  EXPECT_EQ(heard->pauses, 1);
  level->UnPause();
  level->UnPause();
  EXPECT_EQ(heard->resumes, 1);
  // No frame runs from here to the end of the test, so the pause that follows the main character's
  // reaction has not come yet and cannot be mistaken for an effect of PauseGame.
  GuestsLeave(2);  // the result
  const int pauses = heard->pauses;
  level->UnPause();
  level->PauseGame(true);
  EXPECT_FALSE(level->IsPause()) << "no pause after the result";
  EXPECT_EQ(heard->pauses, pauses);
}

// Guests come every 3 s, the first at 0 s. The level runs 0.5 s before the pause and 3.1 s after
// it, 3.6 s in all, which makes two guests and a clock of 3. The 10 s between must not count for
// either.
TEST_F(LifeCycleTest, WhilePausedNoGuestComesAndTheClockStands) {
  PlaceFloor();
  UseLevel(2, Record(5, 60));
  Begin();
  Play(0.5);
  EXPECT_EQ(guests->createCalls, 1) << "the first guest comes with play";
  level->PauseGame(false);
  Play(10);
  EXPECT_EQ(guests->createCalls, 1);
  EXPECT_EQ(bar()->countTime, 0);
  level->UnPause();
  Play(3.1);
  EXPECT_EQ(guests->createCalls, 2);
  EXPECT_EQ(bar()->countTime, 3);
}

// The new repeat starts at 3.5 s with guest 3, and guests 4 to 6 follow at 6.5, 9.5 and 12.5 s,
// just inside the 12.6 s played. If the first repeat had survived, it would have added guests at
// 6, 9 and 12 s.
TEST_F(LifeCycleTest, ASecondChanceAddingTimeLeavesExactlyOneSpawnRepeat) {
  PlaceFloor();
  UseLevel(2, Record(8, 60));
  Begin();
  Play(3.5);  // guests 1 and 2
  ASSERT_EQ(guests->createCalls, 2);
  // What a bought pack with more time does.
  level->PauseGame(false);
  level->UnPause();
  level->AddTimeBySecondChance(30);
  level->SpawnCustomer();
  EXPECT_EQ(guests->createCalls, 3) << "a guest at once";
  Play(9.1);
  EXPECT_EQ(guests->createCalls, 6) << "then one every 3 s, not two";
  // The limit of 60 s grows by the 30 added, and 12 whole seconds have passed.
  EXPECT_EQ(bar()->GetTimeRemain(), 60 + 30 - 12);
}

// At one guest every 3 s, 12 s would bring at least four guests, so stopping at two shows that the
// level's own number is the limit.
TEST_F(LifeCycleTest, NoMoreGuestsComeThanTheLevelHasUnlessASecondChanceAddsThem) {
  PlaceFloor();
  UseLevel(2, Record(2, 60));
  Begin();
  Play(12);
  EXPECT_EQ(guests->createCalls, 2);
  EXPECT_FALSE(level->tweenSpawnCus.IsActive()) << "the repeat ended itself";
  level->AddCusBySecondChance(2);
  // Raising the number does not revive the ended repeat, so the spawn has to be started again. It
  // brings guest 3 at once and guest 4 after 3 s.
  level->SpawnCustomer();
  Play(12);
  EXPECT_EQ(guests->createCalls, 4);
}

// Resets twice, first while the banner is up and then during play, because different waits are
// pending in each. A wait that completed instead of being dropped would start play, bring a guest
// or move the clock.
TEST_F(LifeCycleTest, ResetEndsEveryLevelWaitWithoutCompletingIt) {
  Listener* heard = Listen();
  PlaceFloor();
  UseLevel(2, Record(5, 60));
  // Done step by step, since Begin would run the banner to its end and leave no moment to reset in
  // it.
  ASSERT_TRUE(level->SetUpLevel());
  level->StartLevel();
  RunFor(1);  // the banner is on screen
  level->RefreshLevel();
  RunUntilPlay();
  Play(10);
  EXPECT_EQ(guests->createCalls, 0) << "the banner's end no longer starts play";
  EXPECT_EQ(bar()->countTime, 0);
  EXPECT_FALSE(level->objGamePlay->activeSelf()) << "the floor is hidden between levels";

  Begin();  // the floor shows again
  EXPECT_TRUE(level->objGamePlay->activeSelf());
  Play(4);
  // createCalls keeps its value across the reset, so the later check compares with this number and
  // not with 0.
  const int calls = guests->createCalls;
  // Ensures that the spawn repeat was really running, as the check after the reset would otherwise
  // prove nothing.
  ASSERT_GT(calls, 0);
  AchievementManager::AddFoodServe("coffee");
  level->RefreshLevel();
  EXPECT_TRUE(AchievementManager::dicFoodServe().empty()) << "the level's food counts start again";
  Play(10);
  EXPECT_EQ(guests->createCalls, calls) << "the spawn repeat ended";
  EXPECT_EQ(bar()->countTime, 0) << "the clock ended";
  EXPECT_FALSE(level->IsInGame());
  EXPECT_FALSE(GamePlayManager::HasGameResult()) << "the clock never reached the end test";
  EXPECT_EQ(GamePlayManager::dataCount->num_cus, 0);
  EXPECT_EQ(heard->resets, 2);
}

// Covers both signals the application can get, loss of focus during the banner and a pause of the
// application during play.
TEST_F(LifeCycleTest, FocusLossPausesARunningLevelWithThePausePopupButNotDuringTheBanner) {
  eng().CreateObject("activity")->AddComponent<GamePlay::ApplicationActivity>();
  UseLevel(2, Record(2, 60));
  ASSERT_TRUE(level->SetUpLevel());
  level->StartLevel();
  eng().SendApplicationFocus(false);
  EXPECT_FALSE(level->IsPause()) << "the banner counts as an open popup";
  eng().SendApplicationFocus(true);
  RunUntilPlay();
  eng().SendApplicationPause(true);
  EXPECT_TRUE(level->IsPause());
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGamePause));
  // The return of the application must not resume the level by itself.
  eng().SendApplicationPause(false);
  EXPECT_TRUE(level->IsPause()) << "the player resumes from the popup";
}

TEST(GameSupportTest, TheClockTextHasMinutesAndTwoDigitSecondsFromOneMinuteOn) {
  // Below 60 the text is the bare number of seconds, without padding. From 60 on it is minutes and
  // a two-digit rest, so 125 = 2 * 60 + 5 gives 2:05. There is no hours part: 3600 stays 60:00.
  const std::pair<int, const char*> cases[] = {{0, "0"},     {59, "59"},    {60, "1:00"},   {61, "1:01"},
                                               {70, "1:10"}, {125, "2:05"}, {600, "10:00"}, {3600, "60:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(GamePlay::GameSupport::GetTimeFormat(seconds), text) << seconds;
}

}  // namespace
