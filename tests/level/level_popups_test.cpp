// The popups of a running level: pause with its quit confirmation, and the
// second-chance offer with its growing price, its packs and its payment.

#include <gtest/gtest.h>

#include <string>

#include "foundation/currency/currency_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/lives/heart_manager.h"
#include "level/game_support.h"
#include "level/ui/ui_game_pause.h"
#include "level/ui/ui_lose_heart.h"
#include "level/ui/ui_second_chance.h"
#include "level_screens_fixture.h"
#include "platform/engine/component.h"
#include "screens/audio/audio_constant.h"

namespace {

using GamePlay::GamePlayManager;
using GamePlay::GamePreviousState;
using GamePlay::LevelData;
using GamePlay::UIGamePause;
using GamePlay::UILoseHeart;
using GamePlay::UISecondChance;
using level_test::Record;

// Counts the pause popup's announcements on the bus.
struct PauseEvents : engine::Component {
  // Both counters run for the life of the component, so a test that resumes more than once
  // compares with a value read before the tap, not with a fixed number.
  int continued = 0, quit = 0;
  void OnContinue(const GamePauseContinueEvent&) { ++continued; }
  void OnQuit(const GamePauseQuitEvent&) { ++quit; }
  // The bus is given this object together with the method to call. OnDestroy hands back the same
  // pairs, so a handler added here needs its counterpart there, or the bus could go on calling a
  // destroyed component.
  void Awake() override {
    EventManager::Subscribe(this, &PauseEvents::OnContinue);
    EventManager::Subscribe(this, &PauseEvents::OnQuit);
  }
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &PauseEvents::OnContinue);
    EventManager::Unsubscribe(this, &PauseEvents::OnQuit);
  }
};

// Drives the pause popup by taps on a running level and watches three things: the pause state of
// the level, the clock in the top bar, and the events counted by PauseEvents.
class PauseTest : public level_test::LevelScreensTest {
 protected:
  // The listener is created after Begin(), so it counts only what is announced once the level
  // runs.
  void Start() {
    UseLevel(2, Record(3, 90));
    Begin();
    events = eng().CreateObject("events")->AddComponent<PauseEvents>();
  }
  // The top bar's pause button, then the popup's first frame.
  UIGamePause* Pause() {
    // A failed tap is only recorded here, because an ASSERT cannot be used in a function that
    // returns a value. The result is null when no pause popup is in the pool.
    EXPECT_TRUE(Tap(bar()->btnPause));
    RunFrames(1);
    return Open<UIGamePause>(UIConstants::UIGamePause);
  }
  // Null until Start() has run. The goal banner test sets its level up by hand and must not read
  // it.
  PauseEvents* events = nullptr;
};

// All three ways share one level, so each round also proves that the previous one left the level
// in a state that can be paused again.
TEST_F(PauseTest, ThePauseButtonHoldsTheLevelAndEachWayOutResumesItOnce) {
  Start();
  for (const char* way : {"continue", "close", "backdrop"}) {
    SCOPED_TRACE(way);
    UIGamePause* pause = Pause();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(level->IsPause());
    // The clock value is kept for two checks: it must be unchanged after 3 s of pause, and greater
    // once the level has run on.
    const int counted = bar()->countTime;
    RunFor(3);
    EXPECT_EQ(bar()->countTime, counted) << "the clock stands";
    engine::Ref<engine::Button>& button = std::string(way) == "continue" ? pause->btnContinue
                                          : std::string(way) == "close"  ? pause->btnClose
                                                                         : pause->btnOutSide;
    // The count carries over from the earlier rounds: it is 0 before "continue", 1 before "close"
    // and 2 before "backdrop".
    const int before = events->continued;
    ASSERT_TRUE(Tap(button));
    // The second tap goes through the button, while the direct call skips it. The popup itself
    // therefore has to ignore a repeated continue, even when the button no longer accepts taps.
    Tap(button);
    pause->OnClickBtnContinue();
    EXPECT_FALSE(level->IsPause());
    EXPECT_EQ(events->continued, before + 1) << "resumed once";
    // The level resumes at once but the popup needs a moment to close, so its absence is checked
    // only after half a second.
    RunFor(0.5);
    EXPECT_FALSE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGamePause));
    // With the half second above this makes 1.52 s of running time, enough for the whole-second
    // clock to move on.
    RunFor(1.02);
    EXPECT_GT(bar()->countTime, counted);
  }
}

// Follows both answers of the confirmation in one level: No must cost nothing and lead back to the
// pause popup, and only then is Yes tried from there.
TEST_F(PauseTest, QuitAsksFirstNoGoesBackAndYesSpendsOneLifeAndLoadsTheMap) {
  Start();
  const int lives = HeartManager::GetHeart();
  ASSERT_TRUE(Tap(Pause()->btnQuit));
  // The event is announced by the quit button of the pause popup, before the player has confirmed
  // anything.
  EXPECT_EQ(events->quit, 1);
  RunFrames(1);
  UILoseHeart* confirm = Open<UILoseHeart>(UIConstants::UILoseHeart);
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(Tap(confirm->btnNo));
  RunFrames(1);
  EXPECT_TRUE(level->IsPause()) << "still paused, behind the pause popup again";
  // The popup is looked up again instead of reusing the earlier pointer, as it may be a different
  // object after the return from the confirmation.
  UIGamePause* again = Open<UIGamePause>(UIConstants::UIGamePause);
  ASSERT_NE(again, nullptr);
  RunFor(0.5);
  EXPECT_FALSE(PopupManager::Instance()->IsActivePopup(UIConstants::UILoseHeart));
  EXPECT_EQ(HeartManager::GetHeart(), lives);

  ASSERT_TRUE(Tap(again->btnQuit));
  RunFrames(1);
  confirm = Open<UILoseHeart>(UIConstants::UILoseHeart);
  ASSERT_TRUE(Tap(confirm->btnYes));
  // Leaving takes a while, so a second tap can still arrive before the map is loaded. It must not
  // take another life.
  Tap(confirm->btnYes);
  EXPECT_EQ(HeartManager::GetHeart(), lives - 1) << "one life, however often Yes is tapped";
  // These checks come before any further frame is run, so the reset has to happen within the tap
  // itself and not as a result of the scene change.
  EXPECT_FALSE(level->IsInGame());
  EXPECT_FALSE(level->IsPause());
  EXPECT_FALSE(bar()->gameObject()->activeInHierarchy()) << "the level was reset";
  // The map may take up to 4 s to become active. No popup of the level may still be open by then.
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 4));
  EXPECT_TRUE(PopupManager::Instance()->IsNoActivePopup());
}

TEST_F(PauseTest, QuittingDuringTheGoalBannerLeavesNothingOfTheLevelBehind) {
  PlaceFloor();
  UseLevel(2, Record(3, 90));
  // The level is set up and started by hand instead of through Start(), so that one second later
  // the goal banner is still up and no guest has come.
  ASSERT_TRUE(level->SetUpLevel());
  level->StartLevel();
  RunFor(1);
  ASSERT_TRUE(Tap(bar()->btnPause));
  RunFrames(1);
  ASSERT_TRUE(Tap(Open<UIGamePause>(UIConstants::UIGamePause)->btnQuit));
  RunFrames(1);
  ASSERT_TRUE(Tap(Open<UILoseHeart>(UIConstants::UILoseHeart)->btnYes));
  EXPECT_FALSE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal)) << "the banner goes with the level";
  // The wait is long enough for delayed work of the level to show itself. A start that was still
  // pending behind the banner would create guests here, although the level is gone.
  RunFor(6);
  EXPECT_EQ(guests->createCalls, 0) << "no guest of the level left";
  EXPECT_EQ(active(), "Map");
}

TEST_F(PauseTest, TheSwitchesShowOneButtonEachAndSetTheVolumes) {
  Start();
  // The music is started explicitly, since otherwise the check that it stops would pass without
  // anything having played.
  AudioManager::Instance()->PlayAudio(AudioConstant::Bg_Gameplay);
  UIGamePause* pause = Pause();
  // Each switch is a pair of buttons of which one is active: btnMusic at volume 1 and btnMusicOff
  // at volume 0. A tap changes the volume and swaps the two.
  EXPECT_TRUE(pause->btnMusic->gameObject()->activeSelf());
  EXPECT_FALSE(pause->btnMusicOff->gameObject()->activeSelf());
  ASSERT_TRUE(Tap(pause->btnMusic));
  EXPECT_FALSE(Playing(AudioConstant::Bg_Gameplay)) << "the level's music stops";
  EXPECT_EQ(AudioConstant::GetMusicVolume(), 0);
  EXPECT_FALSE(pause->btnMusic->gameObject()->activeSelf());
  ASSERT_TRUE(Tap(pause->btnMusicOff));
  EXPECT_TRUE(Playing(AudioConstant::Bg_Gameplay));
  EXPECT_EQ(AudioConstant::GetMusicVolume(), 1);

  ASSERT_TRUE(Tap(pause->btnSound));
  EXPECT_EQ(AudioConstant::GetSoundVolume(), 0);
  EXPECT_TRUE(pause->btnSoundOff->gameObject()->activeSelf());
  // The popup is closed and opened again with the sound still off, so the buttons must be set from
  // the stored volume and not from their default state.
  ASSERT_TRUE(Tap(pause->btnContinue));
  RunFor(0.5);
  UIGamePause* next = Pause();
  EXPECT_FALSE(next->btnSound->gameObject()->activeSelf()) << "the next popup shows the stored volume";
  EXPECT_TRUE(next->btnSoundOff->gameObject()->activeSelf());
  ASSERT_TRUE(Tap(next->btnSoundOff));
  EXPECT_EQ(AudioConstant::GetSoundVolume(), 1);
}

class SecondChanceTest : public level_test::LevelScreensTest {
 protected:
  // Runs before each test body. With ten levels behind the player the tests play level 11.
  SecondChanceTest() { Progress(10); }  // the offer unlocks after level 4
  // The offer is looked up one frame after the event that ends the level. The result is null when
  // no offer opened.
  UISecondChance* Offer() {
    RunFrames(1);
    return Open<UISecondChance>(UIConstants::UISecondChance);
  }
  // Opens the offer panel when it is not showing yet, then taps Buy twice.
  void Buy(UISecondChance* offer) {
    // The panel may already be showing, because it also opens by itself after 2 s. A failed ASSERT
    // here leaves only this helper and not the calling test.
    if (!offer->panelPopup->activeSelf()) {
      ASSERT_TRUE(Tap(offer->btnOpenPopup));
    }
    ASSERT_TRUE(Tap(offer->btnBuy));
    Tap(offer->btnBuy);  // a second tap pays nothing more
  }
};

// The price grows by 20 with each offer: 200 gems less 20, 40 and 60 leave 180, 140 and 80. There
// are two packs for three offers, so the third repeats the second.
TEST_F(SecondChanceTest, EachOfferOfALevelCostsMoreAndTheLastPackEntryIsOfferedAgain) {
  CurrencyManager::SetGem(200);
  LevelData record = Record(4, 90);
  record.keys = 4;
  // Makes a missed order break a rule of the level, which is what lets HandleMissOrder() below end
  // it.
  record.no_expire = 1;
  UseLevel(11, record);
  Begin();
  struct Case {
    int price;
    const char* pack;
    const char* content;
    int gemsAfter;
  } cases[] = {{20, "rocket", "A Rocket: every order starts over.", 180},
               {40, "rocket_staff", "A Rocket and faster staff.", 140},
               {60, "rocket_staff", "A Rocket and faster staff.", 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    level->HandleMissOrder();
    UISecondChance* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(level->IsPause());
    EXPECT_EQ(offer->numGemNeeded, c.price);
    EXPECT_EQ(TextOf(offer->txtPrice), std::to_string(c.price));
    EXPECT_EQ(offer->packData.packName.value_or(""), c.pack);
    EXPECT_EQ(TextOf(offer->txtContentReward), c.content);
    EXPECT_EQ(TextOf(offer->txtTitle), "Save the orders");
    EXPECT_EQ(offer->iconFail->sprite ? offer->iconFail->sprite->name : "", "missOrder");
    EXPECT_FALSE(offer->panelPopup->activeSelf()) << "the offer panel waits";
    RunFor(2.1);
    EXPECT_TRUE(offer->panelPopup->activeSelf()) << "and shows by itself after 2 s";
    Buy(offer);
    EXPECT_EQ(CurrencyManager::GetGem(), c.gemsAfter) << "paid once";
    EXPECT_FALSE(level->IsPause());
    // Paying must clear both the offer flag and the reason the level ended, as the next round ends
    // the same level again and expects a new offer.
    EXPECT_FALSE(GamePlayManager::showSecondChance.get());
    EXPECT_EQ(GamePlayManager::previousState.get(), GamePreviousState::None);
    RunFor(0.5);
    EXPECT_FALSE(PopupManager::Instance()->IsActivePopup(UIConstants::UISecondChance));
  }
  EXPECT_EQ(GamePlay::GameSupport::countUsingNSC.get(), 3);
  EXPECT_TRUE(GamePlayManager::boostData->superStaff) << "the staff pack speeds the staff up";
  EXPECT_FALSE(GamePlayManager::HasGameResult());
}

TEST_F(SecondChanceTest, TooFewGemsOpenTheShopAndPayNothing) {
  // One gem less than the first price of 20, the closest amount that must still be refused.
  CurrencyManager::SetGem(19);
  LevelData record = Record(4, 90);
  record.keys = 4;
  record.no_trash = 1;
  UseLevel(11, record);
  Begin();
  level->HandleTrashItem();
  UISecondChance* offer = Offer();
  ASSERT_TRUE(Tap(offer->btnOpenPopup));
  ASSERT_TRUE(Tap(offer->btnBuy));
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIShop)) << "the shop opens";
  EXPECT_EQ(CurrencyManager::GetGem(), 19);
  EXPECT_TRUE(level->IsPause());
  // The extra second shows that opening the shop does not close the offer later on, so the player
  // can come back to it with more gems.
  RunFor(1);
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UISecondChance)) << "the offer stays";
  EXPECT_EQ(TextOf(offer->txtTitle), "Tidy up");
  EXPECT_FALSE(GamePlayManager::HasGameResult());
}

TEST_F(SecondChanceTest, MoreGuestsAfterEveryGuestLeftEndTheLevelWhenTheyHaveLeftAndClosingLoses) {
  CurrencyManager::SetGem(100);
  PlaceFloor();
  LevelData record = Record(2, 90);
  // Five keys are asked for and none is earned in this test, so the level cannot be won and ends
  // once the last guest has left.
  record.keys = 5;
  UseLevel(11, record);
  Begin();
  Play(4);
  ASSERT_EQ(GamePlayManager::dataCount->num_cus, 2);
  level->HandleCusGoOut();
  level->HandleCusGoOut();
  UISecondChance* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(TextOf(offer->txtTitle), "Out of guests!");
  EXPECT_EQ(TextOf(offer->txtContentFail), "Not enough guests got a room yet.");
  EXPECT_EQ(offer->packData.packName.value_or(""), "guests_time");
  int shownViews = 0;
  // Each active view adds 1, because activeSelf() is a bool. Views without a reward stay hidden
  // and add nothing.
  for (auto& view : offer->listRewardItem) shownViews += view->gameObject()->activeSelf();
  EXPECT_EQ(shownViews, 2) << "more guests and more time";
  Buy(offer);
  EXPECT_EQ(bar()->txtNumCus->text, "3");
  Play(10);
  EXPECT_EQ(GamePlayManager::dataCount->num_cus, 2) << "three more came";
  EXPECT_EQ(counted, 5);
  // Two of the three new guests leave first. The level may not end before the third is gone, so no
  // offer is up yet.
  level->HandleCusGoOut();
  level->HandleCusGoOut();
  EXPECT_FALSE(GamePlayManager::showSecondChance.get()) << "a guest is still on the floor";
  const int lives = HeartManager::GetHeart();
  level->HandleCusGoOut();
  offer = Offer();
  ASSERT_NE(offer, nullptr) << "the level ends again: a second offer";
  EXPECT_EQ(offer->numGemNeeded, 40);
  // Closing refuses the second offer: the loss costs a life, and the gems stay at 80, which is 100
  // less the 20 paid for the first offer.
  ASSERT_TRUE(Tap(offer->btnClose));
  EXPECT_TRUE(GamePlayManager::HasGameResult());
  EXPECT_EQ(HeartManager::GetHeart(), lives - 1);
  EXPECT_EQ(CurrencyManager::GetGem(), 80);
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGameLose));
}

TEST_F(SecondChanceTest, MoreTimeAfterTheClockRanOutResumesTheClock) {
  CurrencyManager::SetGem(100);
  // No guests and a clock of 10 s, so only the clock can end this level.
  LevelData record = Record(0, 10);
  record.gold = 50;
  UseLevel(11, record);
  Begin();
  Play(11.02);
  UISecondChance* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(TextOf(offer->txtTitle), "Out of time!");
  EXPECT_EQ(offer->iconFail->sprite ? offer->iconFail->sprite->name : "", "coin1");
  Buy(offer);
  EXPECT_EQ(bar()->txtTime->text, "29") << "the 30 s count from the tick that ended the level";
  Play(1.02);
  EXPECT_EQ(bar()->txtTime->text, "28") << "the clock runs again";
  // By now 29.02 s have passed since the purchase and the level must still run. One more second
  // makes 30.02 s, and the added time is used up.
  Play(28);
  EXPECT_FALSE(GamePlayManager::showSecondChance.get());
  Play(1);
  EXPECT_TRUE(GamePlayManager::showSecondChance.get()) << "30 s after the resume the level ends again";
}

}  // namespace
