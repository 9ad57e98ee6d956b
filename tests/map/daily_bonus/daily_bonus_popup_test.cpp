// The daily-bonus popup: the week it shows, the claim through the
// double-reward offer and the reward box, and what follows the popup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily_bonus_test_support.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/lives/heart_manager.h"
#include "map/daily_bonus/daily_bonus_controller.h"
#include "map/daily_bonus/daily_bonus_item.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/ui_double_reward.h"
#include "screens/rewards/ui_game_reward.h"
#include "screens/rewards/video_offer_test_support.h"

namespace {

using daily_bonus_test::At;
using daily_bonus_test::StoreClaim;
using daily_bonus_test::StoredDay;
using daily_bonus_test::StoredTime;

// The built-in week: day 4 is 300 coins, day 7 is 25 gems and an hour of
// unlimited lives.
class DailyBonusPopupTest : public popup_test::VideoOfferTest {
 protected:
  // The clock is set after the base setup. With today at 8 March, a claim stored for 7 March is
  // yesterday's and keeps the streak going.
  void SetUp() override {
    VideoOfferTest::SetUp();
    driver().wallClock().SetLocal(At(2024, 3, 8, 10, 0, 0));
  }

  // The popup opened as the map opens it, with what is to follow it.
  DailyBonusController* OpenBonus(int* followed = nullptr) {
    // The callback runs long after this function returns, so it captures the pointer by value, and
    // the caller's counter must outlive the popup.
    auto* popup = dynamic_cast<DailyBonusController*>(Open(UIConstants::UIDailyBonus, [followed] {
      if (followed) ++*followed;
    }));
    Step();
    return popup;
  }
  // Cells under an inactive parent are skipped, so a leftover with the same day is not taken for
  // the one on show. Null means that no such cell is visible.
  static DailyBonusItem* Cell(int day) {
    for (DailyBonusItem* cell : engine::FindObjectsOfType<DailyBonusItem>())
      if (cell->data.id == day && cell->gameObject()->activeInHierarchy()) return cell;
    return nullptr;
  }
  // Unlike activeSelf, activeInHierarchy also turns false when a parent is hidden.
  static bool Shown(const engine::Component* c, const std::string& path) {
    engine::Object* o = Child(c, path);
    return o && o->activeInHierarchy();
  }
  static UIDoubleReward* Offer() {
    std::vector<UIDoubleReward*> offers = engine::FindObjectsOfType<UIDoubleReward>();
    return offers.empty() ? nullptr : offers.back();
  }
  static size_t Offers() { return engine::FindObjectsOfType<UIDoubleReward>().size(); }
  static UIGameReward* Box() { return engine::FindObjectOfType<UIGameReward>(); }
  // Waits for the box to open, claims it and waits for it to go.
  void ClaimBox() {
    RunFor(2.5);
    // A failed ASSERT leaves this helper only; the calling test carries on with its own checks.
    ASSERT_NE(Box(), nullptr);
    ASSERT_TRUE(Box()->btnClaim->Click());
    RunFor(1.5);
  }
  static int Coins() { return CurrencyManager::GetCoin(1); }
};

TEST_F(DailyBonusPopupTest, TheWeekShowsTodayHighlightedTheDaysBeforeItClaimedAndDaySevenNeverMarked) {
  struct Case {
    int today;
    int claimedBefore;  // the stored day of yesterday's claim
  } cases[] = {{4, 3}, {7, 6}, {1, 7}};
  // The last case is the wrap: after day 7 comes day 1, with no earlier day to check off.
  for (const Case& c : cases) {
    SCOPED_TRACE("today " + std::to_string(c.today));
    // Each case gets a new run, so the clock and the stored claim are set again before the popup
    // opens and reads them.
    RestartRun();
    driver().wallClock().SetLocal(At(2024, 3, 8, 10, 0, 0));
    StoreClaim(c.claimedBefore, At(2024, 3, 7));
    DailyBonusController* popup = OpenBonus();
    ASSERT_NE(popup, nullptr);
    RunFor(1);  // every cell has popped in
    ASSERT_TRUE(popup->todayItem);
    EXPECT_EQ(popup->todayItem->data.id, c.today);
    for (int day = 1; day <= 7; ++day) {
      SCOPED_TRACE("day " + std::to_string(day));
      DailyBonusItem* cell = Cell(day);
      ASSERT_NE(cell, nullptr);
      const bool today = day == c.today;
      EXPECT_EQ(TextAt(cell, "Root/Day"), today ? "Today" : "Day " + std::to_string(day));
      EXPECT_EQ(Shown(cell, "Root/Check"), day < c.today && day != 7);
      EXPECT_EQ(cell->btnClaim->interactable, today);
      EXPECT_EQ(cell->imgIconBig->sprite ? cell->imgIconBig->sprite->name : "", "daily_day_" + std::to_string(day));
      EXPECT_EQ(Shown(cell, "Root/Reward2"), cell->data.reward->size() > 1);
      // An exact 1 holds only once the pop-in animation has ended, which is why the test ran a
      // second first.
      EXPECT_EQ(cell->root->transform()->localScale().x, 1.f);
      // Day 7 is left out because the pair of today and normal backgrounds is checked for the
      // other six days alone.
      if (day != 7) {
        EXPECT_EQ(cell->imgBg->sprite, today ? cell->spriteBgToday : cell->spriteBgNormal);
      }
    }
    EXPECT_EQ(TextAt(Cell(4), "Root/Reward1/Number"), "300");
    EXPECT_EQ(TextAt(Cell(3), "Root/Reward2/Number"), "150");
  }
}

TEST_F(DailyBonusPopupTest, APlainClaimPaysOnceStoresTheDayAndWhatFollowsRunsWhenTheBoxIsClaimed) {
  StoreClaim(3, At(2024, 3, 7));
  const int coins = Coins();
  int followed = 0;
  DailyBonusController* popup = OpenBonus(&followed);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(TapBackdrop(popup));  // a tap outside the cells claims today
  // These further taps come in the same frame as the first, before the offer has covered the
  // popup. Their results are ignored; what counts is that a single offer exists after the Step.
  TapBackdrop(popup);
  Tap(Cell(4), "Root/Bg");
  EXPECT_FALSE(Tap(Cell(5), "Root/Bg")) << "only today's cell claims";
  Step();
  ASSERT_EQ(Offers(), 1u) << "one offer however often the player taps";
  ASSERT_TRUE(Tap(Offer(), "Root/BtnNoThanks"));
  Tap(Offer(), "Backdrop");
  RunFor(0.5);
  // The coins are paid when the offer is answered, before the box is claimed. The same sum is
  // checked again at the end to show that the box adds nothing.
  EXPECT_EQ(Coins(), coins + 300);
  EXPECT_EQ(Texts("change_type"), std::vector<std::string>{"DAILY_BONUS"});
  EXPECT_EQ(Texts("detail"), std::vector<std::string>{"day4"});
  EXPECT_EQ(StoredDay(), 4);
  // The last second of the claim's day is stored, not the 10:00 of the claim itself.
  EXPECT_EQ(StoredTime(), "03/08/2024 23:59:59");
  // -1 means that nothing can be claimed today.
  EXPECT_EQ(DailyBonusManager::GetDayRewards(), -1);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UIDailyBonus));
  EXPECT_EQ(EventCount("ClaimX2DailyBonusCancel"), 1);
  EXPECT_EQ(followed, 0) << "what follows waits for the box";
  ClaimBox();
  EXPECT_EQ(followed, 1);
  EXPECT_EQ(Box(), nullptr);
  EXPECT_EQ(Coins(), coins + 300);
}

TEST_F(DailyBonusPopupTest, ACompletedVideoDoublesEveryRewardOnceAndAnUnfinishedOnePaysNothing) {
  StoreClaim(6, At(2024, 3, 7));
  const int gems = CurrencyManager::GetGem();
  int followed = 0;
  DailyBonusController* popup = OpenBonus(&followed);
  RunFor(1);  // day 7 pops in last
  ASSERT_TRUE(Tap(popup->todayItem.get(), "Root/Bg"));
  Step();
  ASSERT_TRUE(Tap(Offer(), "Root/BtnX2"));
  CloseVideo(false);
  // A video closed early must leave everything as it was: no gems, no lives, the popup still open
  // and day 6 still the stored day, so the player can try again.
  RunFor(0.5);
  EXPECT_EQ(CurrencyManager::GetGem(), gems);
  EXPECT_EQ(HeartManager::GetUnlimitTime(), 0);
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIDailyBonus));
  EXPECT_EQ(StoredDay(), 6) << "nothing claimed yet";

  fakes().mediationAds->rewardedAvailable = true;  // the next video has loaded
  ASSERT_TRUE(Tap(Offer(), "Root/BtnX2"));
  CloseVideo(true);
  fakes().mediationAds->CloseRewarded();  // the network reports twice
  RunFor(0.5);
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 50);
  // One hour doubled is 7200 seconds. The tolerance covers the time that has run off since the
  // payment.
  EXPECT_NEAR(static_cast<double>(HeartManager::GetUnlimitTime()), 7200, 2);
  EXPECT_EQ(Texts("change_type"), std::vector<std::string>{"DAILY_BONUS_X2"});
  EXPECT_EQ(Texts("detail"), std::vector<std::string>{"day7"});
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->_data.hotelId, -2);
  EXPECT_EQ(StoredDay(), 7);
  const auto& table = TableManager::Instance()->tableDailyBonus->configs;
  // Doubling has to work on a copy. Had it changed the table, this would read 50 and later weeks
  // would pay too much.
  EXPECT_EQ(table.back().reward->front().number, 25) << "the table keeps its amounts";
  ClaimBox();
  EXPECT_EQ(followed, 1);
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 50);
}

TEST_F(DailyBonusPopupTest, ADayWithoutACellOrRewardsPaysNothingLogsAndTheStreakAndWhatFollowsGoOn) {
  struct Case {
    const char* name;
    bool dropRow;  // else the row stays without rewards
  } cases[] = {{"no row for today", true}, {"a row without rewards", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartRun();
    driver().wallClock().SetLocal(At(2024, 3, 8, 10, 0, 0));
    // Fetched anew in each case and changed before the popup opens, so the popup meets the damaged
    // table.
    auto& rows = TableManager::Instance()->tableDailyBonus->configs;
    // rows[3] is day 4 only while the rows of days 1 to 3 stand before it, so the second case
    // relies on a full table after the restart.
    if (c.dropRow)
      std::erase_if(rows, [](const DailyBonusData& row) { return row.id == 4; });
    else
      rows[3].reward.reset();
    StoreClaim(3, At(2024, 3, 7));
    const int coins = Coins();
    const std::string line = "Daily bonus: no reward for day 4 in table_dailybonus.json, nothing paid";
    // The count before the claim is the baseline, so lines logged by an earlier case don't matter.
    const int lines = log().Count(line);
    int followed = 0;
    DailyBonusController* popup = OpenBonus(&followed);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapBackdrop(popup));
    RunFor(0.5);
    EXPECT_EQ(Offers(), 0u) << "nothing to double";
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(log().Count(line), lines + 1);
    EXPECT_FALSE(popups().IsActivePopup(UIConstants::UIDailyBonus));
    // There is no box to wait for here, so what follows must run without one; otherwise it would
    // never be called.
    EXPECT_EQ(followed, 1);
    // The day is stored although nothing was paid. That keeps the streak: the next day gives 5
    // instead of starting again at 1.
    EXPECT_EQ(StoredDay(), 4);
    driver().wallClock().SetLocal(At(2024, 3, 9, 10, 0, 0));
    EXPECT_EQ(DailyBonusManager::GetDayRewards(), 5);
  }
}

}  // namespace
