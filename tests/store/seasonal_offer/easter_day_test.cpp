// The seasonal offer: shown by the server clock within its window, once by
// itself, and bought once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/time_utils.h"
#include "screens/popups/ui_constants.h"
#include "store/seasonal_offer/easter_day_manager.h"
#include "store/seasonal_offer/ui_easter_day_offer.h"
#include "store/store_test_support.h"

namespace {

// The tests fix one server time and place the offer's window around it, then vary the window, the
// unlock rule or the saved marks: "sh_easter_pack" for shown by itself and "b_easter_pack" for
// bought.
class EasterDayTest : public store_test::StoreTest {
 protected:
  // The offer from an hour ago to a day from now, for hotel 1 (unlocked, at
  // level 3) from level 3.
  void UseOffer(std::function<void(TableEasterDay&)> change = nullptr) {
    DataManager::Get()->GetDataHotel(1)->SetUnLock(1);
    // Works on a copy and installs it at the end, so the table in use is not altered halfway. A
    // second call copies the table installed by the first: the window and the unlock rule are set
    // afresh, but another field changed earlier, such as enable, would carry over unless the table
    // was loaded again.
    auto table = std::make_shared<TableEasterDay>(*TableManager::Instance()->tableEasterDay);
    table->time_start = DateTimeUtils::ToExactText(server_.AddSeconds(-3600));
    table->time_end = DateTimeUtils::ToExactText(server_.AddSeconds(86400));
    table->unlock = UnlockData(1, 1, 3);
    // Runs after the defaults so that a test can override just the one field it is about.
    if (change) change(*table);
    TableManager::Instance()->tableEasterDay = table;
  }
  void KnowServerTime() { TimeUtils::SyncServerTime(server_); }
  static DataCommon& Common() { return DataManager::Get()->common; }
  // Runs the automatic step; true when it opened the popup (and not the next step).
  bool AutoStep() {
    int next = 0;
    // CanAutoPopup returns the step as a callable, which is run at once; its argument is the rest
    // of the chain.
    EasterDayManager::CanAutoPopup([&next] { ++next; })();
    bool opened = Entry(UIConstants::UIEasterDay) != nullptr;
    // Exactly one of the two must happen. With neither, the chain of automatic popups would stall;
    // with both, the next popup would come on top of this one.
    EXPECT_EQ(next, opened ? 0 : 1);
    // Closed here, or the next AutoStep would find this popup still open and take it for its own.
    if (opened) Entry(UIConstants::UIEasterDay)->Release();
    return opened;
  }

  // Noon UTC on 25 March, so the default window runs from 11:00 that day to 12:00 on the 26th.
  engine::DateTime server_ = *engine::DateTime::FromParts(2027, 3, 25, 12, 0, 0, 0, engine::DateTimeKind::Utc);
};

TEST_F(EasterDayTest, TheButtonShowsOnlyWithinTheWindowByTheServerClockOnceShownAndNotBought) {
  // The first row meets every condition and each later row breaks a single one, so a failure names
  // its condition. The end "2027-04-01" lies after the server time but lacks a time of day; it
  // must hide the button, not count as a later end.
  struct Case {
    const char* name;
    std::function<void(TableEasterDay&)> table;
    bool serverTime;
    int shown, bought;
    bool button;
  } cases[] = {
      {"in the window", nullptr, true, 1, 0, true},
      {"no server time yet", nullptr, false, 1, 0, false},
      {"before the window",
       [this](TableEasterDay& t) { t.time_start = DateTimeUtils::ToExactText(server_.AddSeconds(60)); }, true, 1, 0,
       false},
      {"after the window",
       [this](TableEasterDay& t) { t.time_end = DateTimeUtils::ToExactText(server_.AddSeconds(-1)); }, true, 1, 0,
       false},
      {"an end that does not read", [](TableEasterDay& t) { t.time_end = "2027-04-01"; }, true, 1, 0, false},
      {"switched off", [](TableEasterDay& t) { t.enable = 0; }, true, 1, 0, false},
      {"not unlocked", [](TableEasterDay& t) { t.unlock = UnlockData(1, 1, 9); }, true, 1, 0, false},
      {"never shown by itself", nullptr, true, 0, 0, false},
      {"bought", nullptr, true, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes first in each round: the server time learnt in one case would otherwise still be known
    // in the next, and "no server time yet" would test nothing.
    NewRun();
    UseOffer(c.table);
    if (c.serverTime) KnowServerTime();
    Common().SetInt("sh_easter_pack", c.shown);
    Common().SetInt("b_easter_pack", c.bought);
    EXPECT_EQ(EasterDayManager::CanShowButton(), c.button);
  }
}

TEST_F(EasterDayTest, TheAutomaticStepOpensThePopupOnceARunWithinTheWindow) {
  UseOffer();
  EXPECT_FALSE(AutoStep()) << "no server time yet";
  KnowServerTime();
  UseOffer([this](TableEasterDay& t) { t.time_start = DateTimeUtils::ToExactText(server_.AddSeconds(60)); });
  EXPECT_FALSE(AutoStep()) << "before the window";
  UseOffer();
  Common().SetInt("b_easter_pack", 1);
  EXPECT_FALSE(AutoStep()) << "bought";
  Common().SetInt("b_easter_pack", 0);
  // The three refusals above did not use up the one opening of the run, since the step still opens
  // here.
  EXPECT_TRUE(AutoStep());
  EXPECT_EQ(Common().GetInt("sh_easter_pack"), 1);
  EXPECT_TRUE(EasterDayManager::CanShowButton());
  // The window, the clock and the bought mark still allow the offer, as the button check just
  // showed; what stops the step is that it has opened already.
  EXPECT_FALSE(AutoStep()) << "once a run";
}

TEST_F(EasterDayTest, ThePopupShowsTheOfferAndABoughtOfferEndsTheButton) {
  UseOffer();
  KnowServerTime();
  // The popup is opened directly below, not by the automatic step, so the mark is set by hand.
  // Without it the button would be hidden anyway and its disappearance after the purchase would
  // prove nothing.
  Common().SetInt("sh_easter_pack", 1);
  ReadyCatalogue();
  auto* popup = dynamic_cast<UIEasterDayOffer*>(Open(UIConstants::UIEasterDay));
  ASSERT_NE(popup, nullptr);
  Step();
  EXPECT_EQ(popup->txtPrice->text, "$4.99");
  EXPECT_EQ(popup->txtSale->text, "-65%");
  EXPECT_EQ(popup->rewardRoot->childCount(), 5);
  EXPECT_EQ(popup->txtTimer->text, "01d 00h");

  SetGems(0);
  ASSERT_TRUE(popup->btnBuy->Click());
  ASSERT_EQ(gateway().requests().size(), 1u);
  EXPECT_EQ(gateway().requests()[0].productId, "local.hotel.easter_pack");
  gateway().Answer(services::PurchaseOutcome::Approved);
  // The balance started at 0, so 250 is the offer's own gems, credited at the approval and before
  // the claim.
  EXPECT_EQ(Gems(), 250);
  EXPECT_TRUE(EasterDayManager::IsBought());
  EXPECT_FALSE(EasterDayManager::CanShowButton());
  EXPECT_EQ(Packs(), 1);
  // Gives the reward box time to open before its claim button is tapped; the claim then closes the
  // offer as well.
  RunFor(3);
  ASSERT_TRUE(RewardBoxes()[0]->btnClaim->Click());
  RunFor(2);
  EXPECT_EQ(Entry(UIConstants::UIEasterDay), nullptr);
}

}  // namespace
