// Deliveries in the upgrade popup: the countdown on the wall clock, the
// speed-ups with gems and with rewarded videos, a delivery across a restart
// of the game, and the floor reading the claimed level.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/tables/current_table_global.h"
#include "foundation/utils/date_time_utils.h"
#include "level/floor/bubble_status.h"
#include "level/floor/room_infor.h"
#include "level/rules/api_manager_prices.h"
#include "level/rules/upgrade_gameplay_manager.h"
#include "map/upgrade/upgrade_utils.h"
#include "platform/engine/clock.h"
#include "platform/preferences/preferences.h"
#include "platform/resources/paths.h"
#include "screens/resources/resource_manager.h"
#include "support/temp_dir.h"
#include "upgrade_popup_test_support.h"

namespace {

using namespace upgrade_popup_test;

// Buy starts a delivery through the popup, Wait jumps the wall clock and RunFor runs frames. A
// jump alone shows nothing, since the popup notices an arrival in a periodic check, so a Wait is
// followed by a run of about a second or by RunClaimToItsButton.
class UpgradeDeliveryTest : public UpgradePopupTest {
 protected:
  // Buys the next level of item `id` through the pane; the pane then shows it.
  UpgradeDetailController* Buy(int id) {
    UpgradeController* popup = UpgradeController::Instance();
    if (!popup) popup = OpenUpgrades();
    Select(id);
    // Buys whatever entry is selected, so Select has to come first.
    popup->DoUpgradeItem();
    return Pane();
  }
  static int AdsWatched() { return DataManager::Get()->achievement.GetModel(4)->score; }
  // Runs the claim popup to its Claim button; nothing when none opened.
  UpgradeClaimController* RunClaimToItsButton() {
    // The popup may open some frames in, so the condition looks it up again each time instead of
    // holding a pointer. After 15 seconds without a button the return value is still whatever
    // claim popup is open.
    driver().RunUntil(
        [] {
          UpgradeClaimController* claim = UpgradeClaimController::Instance();
          return claim && claim->btnClaim->gameObject()->activeSelf();
        },
        15);
    return UpgradeClaimController::Instance();
  }
};

TEST_F(UpgradeDeliveryTest, TheCountdownFollowsTheWallClockAndAnArrivalHandsTheItemOverWithinASecond) {
  Own(1, 2);
  // Level 3 of the desk costs 800 coins and 3 gems, so 100 coins and no gems remain.
  Balance(900, 3);
  UpgradeDetailController* pane = Buy(1);
  UpgradeItem* desk = Entry(1);
  EXPECT_EQ(desk->state, Upgrade_State::Count_Down);
  EXPECT_TRUE(desk->isPlayingStarAnim) << "the dot of the level on its way blinks";
  EXPECT_TRUE(Shown(pane->countDownRoot));
  EXPECT_TRUE(Shown(pane->btnSpeedUp.get()));
  EXPECT_EQ(Label(pane->txtSpeedUp), "10");
  EXPECT_EQ(InEffect("checkin_desk"), 2);

  // Of the minute's delivery about 31 seconds are gone, which leaves 28 or 29 on the timer and
  // puts the bar near the middle; the extra 1.1 seconds give the timer time to redraw.
  Wait(30);
  RunFor(1.1);
  EXPECT_EQ(Label(pane->txtTimer).substr(0, 7), "00:00:2");
  EXPECT_NEAR(pane->imgTimerProgress->fillAmount, 0.5f, 0.05f);
  EXPECT_EQ(UpgradeClaimController::Instance(), nullptr);

  Wait(40);  // the clock jumps past the arrival
  RunFor(1.1);
  EXPECT_EQ(desk->state, Upgrade_State::Full) << "arrived";
  EXPECT_FALSE(desk->isPlayingStarAnim);
  auto* heard = eng().CreateObject("heard")->AddComponent<Announcements>();
  UpgradeClaimController* claim = RunClaimToItsButton();
  ASSERT_NE(claim, nullptr) << "the popup's check opened the claim popup";
  EXPECT_TRUE(UpgradeController::Instance()->claimPopupOpening);
  // Moves the selection away from the desk, so that its return to item 1 after Claim can be seen.
  Select(2);  // another entry selected meanwhile
  ASSERT_TRUE(Press(claim->btnClaim));
  RunFor(1.5);
  EXPECT_EQ(heard->heard, (std::vector<std::string>{"ui 1", "item 1 checkin_desk 1"}));
  EXPECT_EQ(InEffect("checkin_desk"), 3);
  EXPECT_FALSE(UpgradeController::Instance()->claimPopupOpening);
  EXPECT_EQ(UpgradeClaimController::Instance(), nullptr);
  EXPECT_EQ(Pane()->selectedItem->currentData.id, 1) << "the claimed entry is selected";
  EXPECT_TRUE(Shown(Pane()->fullRoot));
}

TEST_F(UpgradeDeliveryTest, ADeliveryOnItsWayOutlivesARestartOfTheGame) {
  // The game's own durable store, in a folder of this test.
  testing_support::TempDir data;
  const std::filesystem::path previous = engine::Paths::PersistentDataPath();
  engine::Paths::SetPersistentDataPath(data.path());
  // Closed after the path has changed, so that the store's next use opens it in the new folder;
  // Prepare then sets up the empty store.
  engine::Preferences::Close();
  Prepare();
  Own(1, 2);
  Balance(900, 3);
  Buy(1);
  // Kept as text, to show below that the stored arrival is the same after the restart and was not
  // counted anew.
  const std::string arrival = *Model(1)->time_dv;
  const engine::DateTime boughtAt = engine::DeviceClock::Get().UtcNow();

  RestartRun();
  fakes() = services::InstallFakeServices();
  Prepare();
  // Twenty seconds after the purchase leave just under 40 of the 60, hence a timer that starts
  // with 00:00:3. The clock is set before the popup opens and reads it.
  driver().wallClock().SetUtc(boughtAt.AddSeconds(20));
  EXPECT_EQ(*Model(1)->time_dv, arrival);
  OpenUpgrades();
  UpgradeDetailController* pane = Select(1);
  EXPECT_EQ(Entry(1)->state, Upgrade_State::Count_Down);
  EXPECT_EQ(Label(pane->txtTimer).substr(0, 7), "00:00:3");

  Wait(45);
  UpgradeClaimController* claim = RunClaimToItsButton();
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(Model(1)->claim_dv, 1) << "saved as claimed once shown";
  // The claim was saved when the item was shown, so after this restart the desk counts at level 3
  // and is not offered again, though Claim was not pressed.
  RestartRun();  // quit before Claim was pressed
  fakes() = services::InstallFakeServices();
  Prepare();
  EXPECT_EQ(Model(1)->claim_dv, 1);
  EXPECT_EQ(InEffect("checkin_desk"), 3);
  EXPECT_TRUE(UpgradeUtils::GetListItemsNeedClaim(1).empty());
  // The run ends before its store is closed, and the old path is back before the temporary folder
  // goes out of scope.
  ShutDown();  // the store closes with the run
  engine::Preferences::Close();
  engine::Paths::SetPersistentDataPath(previous);
}

TEST_F(UpgradeDeliveryTest, TheGemSpeedUpChargesOnceHoweverOftenItIsTappedBeforeTheRedraw) {
  Own(1, 2);
  Balance(900, 3);
  UpgradeDetailController* pane = Buy(1);
  CurrencyManager::SetGem(25);
  ASSERT_TRUE(Press(pane->btnSpeedUp));
  // Its result is left unchecked: what counts is that three tries take 10 gems once, from 25 to
  // 15.
  Press(pane->btnSpeedUp);  // the pane still shows the button
  pane->OnClickBtnSpeedUp();
  EXPECT_EQ(CurrencyManager::GetGem(), 15);
  EXPECT_EQ(SmallShopAsked(), -1);
  EXPECT_NE(RunClaimToItsButton(), nullptr) << "due at once: the claim popup follows";

  // Too few gems for the speed-up: the small gem shop asks for its price.
  UpgradeClaimController::Instance()->OnClickBtnClaim();
  RunFor(1);
  Balance(200, 0);
  pane = Buy(2);
  CurrencyManager::SetGem(4);
  const std::string arrival = *Model(2)->time_dv;
  ASSERT_TRUE(Press(pane->btnSpeedUp));
  // The shop is asked for the whole price of 10, not for the 6 missing, and neither the gems nor
  // the arrival change.
  EXPECT_EQ(SmallShopAsked(), 10);
  EXPECT_EQ(CurrencyManager::GetGem(), 4);
  EXPECT_EQ(*Model(2)->time_dv, arrival);
}

TEST_F(UpgradeDeliveryTest, EachCompletedVideoTakesTheTablesTimeOffAndARefusedOneNothing) {
  const int off = CurrentTableGlobal().upgradeTimeDecrease;
  auto config = PopupConfig();
  // Far enough from the arrival for the pane to offer the video speed-up instead of the free
  // claim.
  config->data[4].timeDelivery = 36000;  // the rooms travel ten hours
  UseConfig(config);
  StartAds();
  Own(2, 1);
  Balance(200, 0);
  UpgradeDetailController* pane = Buy(2);
  ASSERT_EQ(Entry(2)->state, Upgrade_State::Count_Down);
  EXPECT_TRUE(Shown(pane->btnSpeedUpAds.get()));
  EXPECT_FALSE(Shown(pane->btnGetForFree.get()));
  engine::DateTime arrival;
  // The arrival before any video is the fixed point for the cases below, which build on each other
  // in order: each difference is the total taken off so far.
  ASSERT_TRUE(DateTimeUtils::TryParseStored(*Model(2)->time_dv, arrival));

  struct Case {
    bool completed;
    int videosOff;
    int adsCounted;
    const char* gemPrice;  // the speed-up's gem part shown
  } cases[] = {{false, 0, 0, "10"}, {true, 1, 1, "6"}, {true, 2, 2, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adsCounted);
    ASSERT_TRUE(WatchVideo(pane->btnSpeedUpAds, c.completed));
    engine::DateTime now;
    ASSERT_TRUE(DateTimeUtils::TryParseStored(*Model(2)->time_dv, now));
    EXPECT_DOUBLE_EQ((arrival - now).TotalSeconds(), double(off) * c.videosOff);
    EXPECT_EQ(Model(2)->w_ad, c.adsCounted);
    EXPECT_EQ(AdsWatched(), c.adsCounted);
    EXPECT_EQ(Label(pane->txtSpeedUp), c.gemPrice);
  }
  // A third video takes the whole gem price: free to speed up, and claimable.
  ASSERT_TRUE(WatchVideo(pane->btnSpeedUpAds, true));
  EXPECT_EQ(AdsWatched(), 3);
  // The price falls by 4 a video, 10, 6, 2, and the third would make it -2, so the free button
  // takes over.
  EXPECT_TRUE(Shown(pane->btnSpeedUpFree.get())) << "a part below 0 is charged as 0";
  Press(pane->btnSpeedUpFree);
  EXPECT_EQ(CurrencyManager::GetGem(), 0);
  EXPECT_NE(RunClaimToItsButton(), nullptr);
  // One refused and three completed: the refused video was shown too, it just took no time off.
  EXPECT_EQ(fakes().mediationAds->shownVideos(), std::vector<std::string>(4, "UPGRADE_SPEEDUP"));
}

TEST_F(UpgradeDeliveryTest, NearTheArrivalTheFreeClaimButtonPlaysTheVideoAndWithoutInternetNoneIsAsked) {
  StartAds();
  Own(2, 1);
  Balance(200, 0);
  UpgradeDetailController* pane = Buy(2);  // two hours away
  // Leaves exactly the time one video takes off; the 1.1 seconds after it bring the remainder just
  // below that and let the pane swap its buttons.
  Wait(7200 - CurrentTableGlobal().upgradeTimeDecrease);
  RunFor(1.1);
  EXPECT_TRUE(Shown(pane->btnGetForFree.get())) << "no more left than a video takes off";
  EXPECT_FALSE(Shown(pane->btnSpeedUpAds.get()));

  fakes().reachability->reachability = services::NetworkReachability::NotReachable;
  // A video is on offer, so the lack of a connection alone must stop it.
  fakes().mediationAds->rewardedAvailable = true;
  ASSERT_TRUE(Press(pane->btnGetForFree));
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIMsgBox)) << "the no-internet notice";
  EXPECT_TRUE(fakes().mediationAds->shownVideos().empty());

  fakes().reachability->reachability = services::NetworkReachability::ReachableViaLocalAreaNetwork;
  // With less time left than the video takes off, the delivery arrives at once and the claim popup
  // can follow.
  ASSERT_TRUE(WatchVideo(pane->btnGetForFree, true));
  EXPECT_EQ(AdsWatched(), 1) << "counted, also when the video brings the arrival";
  EXPECT_NE(RunClaimToItsButton(), nullptr);
}

TEST_F(UpgradeDeliveryTest, AnArrivalReadAsTheMinimumDateOrALevelOfNoDeliveryTimeIsDelivered) {
  struct Case {
    const char* name;
    bool minimumDate;  // else a stored arrival ten minutes ahead on a level now of no delivery time
  } cases[] = {{"arrival at the minimum date", true}, {"no delivery time", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = PopupConfig();
    // Row 2 is the desk's level 3, the level stored below.
    if (!c.minimumDate) config->data[2].timeDelivery = 0;
    NewRun(config);
    std::shared_ptr<UpgradeModel> model = Model(1);
    model->level = 3;
    model->claim_dv = 0;
    model->time_dv = DateTimeUtils::ToStoredText(c.minimumDate ? engine::DateTime::MinValue()
                                                               : engine::DeviceClock::LocalNow().AddSeconds(600));
    DataManager::Get()->GetDataHotel(1)->upgrade.SaveModel(model);
    const UpgradeData& top = config->data[2];
    // Neither the stored minimum date nor an arrival 600 seconds ahead on a row of no delivery
    // time may start a countdown.
    EXPECT_EQ(UpgradeRules::GetUpgradeState(1, top, top), Upgrade_State::Full) << "never counts down";
    OpenUpgrades();
    UpgradeDetailController* pane = Select(1);
    EXPECT_EQ(Entry(1)->state, Upgrade_State::Full);
    EXPECT_FALSE(Shown(pane->countDownRoot));
    EXPECT_FALSE(pane->countDownTimer.running());
    EXPECT_NE(UpgradeClaimController::Instance(), nullptr) << "claimable: the first check opened the claim popup";
    EXPECT_NE(RunClaimToItsButton(), nullptr);
  }
}

TEST_F(UpgradeDeliveryTest, TheFloorOfTheNextLevelReadsTheClaimedRowOfTheBuiltInConfiguration) {
  UpgradeManager::dictUpgradeConfig.get().clear();  // hotel 1's own file
  GamePlay::ResourceManager::Instance()->LoadHotelResource();
  Own(2, 2);
  Balance(800, 3);
  GamePlay::RoomInfor room;
  room.roomName = "room_2";  // a hidden room follows room_1
  // A lambda, so that each check reads the price anew: 15 before the purchase, 15 on the way, 18
  // once claimed.
  auto checkIn = [&] { return GamePlay::APIManager::GetPriceRoomCheckIn(room, GamePlay::BubbleStatus::Happy, false); };
  auto workTime = [] { return GamePlay::UpgradeGameplayManager::GetUpgradeConfig("room_1")->productionTime; };
  EXPECT_EQ(checkIn(), 15);
  Buy(2);
  ASSERT_EQ(Model(2)->level, 3);
  EXPECT_EQ(checkIn(), 15) << "the bought level is on its way";
  Wait(61);
  UpgradeClaimController* claim = RunClaimToItsButton();
  ASSERT_NE(claim, nullptr);
  EXPECT_NE(claim->imgItem->sprite, nullptr) << "the picture of the hotel's upgrade atlas";
  EXPECT_EQ(Label(claim->txtName), "Guest Rooms");
  ASSERT_TRUE(Press(claim->btnClaim));
  EXPECT_EQ(checkIn(), 18);
  EXPECT_EQ(GamePlay::APIManager::GetPriceRoomCheckOut(room, GamePlay::BubbleStatus::Happy), 21);
  EXPECT_FLOAT_EQ(workTime(), 4.5f);
}

}  // namespace
