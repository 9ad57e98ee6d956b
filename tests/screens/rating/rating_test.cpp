// The rating prompt: its counters, the chain's rating step, the reward paid
// once, and the rate and later buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../popups/popup_test_support.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "platform/net/url_form.h"
#include "screens/popups/ui_constants.h"
#include "screens/rating/ui_rate.h"
#include "screens/rating/ui_reward_rate.h"
#include "screens/rating/ui_support.h"

namespace rating_test {

using popup_test::PopupTest;

class RatingTest : public PopupTest {
 protected:
  static DataCommon& Common() { return DataManager::Get()->common; }
  static int Counter(const char* key) { return Common().GetInt(key); }
  // Opens hotel 1 and sets it to level 5. Wins are not counted and the reward is not offered until
  // this state is reached, so tests that need either call it first.
  static void Unlock() {
    HotelDataManager::SetUnlockHotel1();
    DataManager::Get()->GetDataHotel(1)->SetLevel(5);
  }
  // The count rule as the map's chain applies it after the reward is
  // claimed; true when the rate popup would open.
  static bool VisitMap() {
    // The reward comes first: while it is still unclaimed, the rate popup has to wait. The two
    // calls below belong together, since a show raises the show count and starts the wins again
    // from 0.
    if (UISupport::CanAutoShowRateReward() || !UISupport::CanShowRate()) return false;
    UISupport::CountShowRate();
    UISupport::ResetCountPlayRate();
    return true;
  }
};

TEST_F(RatingTest, CountRuleShowsAfterFiveFiveThenEveryTenWinsUntilRated) {
  // The number of shows so far picks the entry: 5 wins for the first, 5 more for the second, then
  // 10 for each later one. That gives the wins 5, 10, 20, 30 and 40.
  TableManager::Instance()->tableGlobal->countShowRate = {5, 5, 10};  // the built-in default
  Unlock();
  // Without the claim, VisitMap would turn back at the reward on each visit and `shownAfter` would
  // stay empty.
  UISupport::SetKeyClaimRate();
  std::vector<int> shownAfter;
  for (int win = 1; win <= 40; ++win) {
    UISupport::CountPlayRate();
    if (VisitMap()) shownAfter.push_back(win);
  }
  EXPECT_EQ(shownAfter, (std::vector<int>{5, 10, 20, 30, 40}));
  EXPECT_EQ(Counter(UISupport::KeyShowRate), 5);

  UISupport::SetKeyRate();
  for (int win = 0; win < 20; ++win) {
    UISupport::CountPlayRate();
    EXPECT_FALSE(VisitMap());
  }
  // The show at win 40 set the counter to 0, and the 20 wins after the rating did not raise it.
  EXPECT_EQ(Counter(UISupport::KeyCountPlayRate), 0);
}

TEST_F(RatingTest, WinsBeforeTheUnlockAreNotCounted) {
  UISupport::SetKeyClaimRate();
  for (int win = 0; win < 6; ++win) UISupport::CountPlayRate();
  EXPECT_EQ(Counter(UISupport::KeyCountPlayRate), 0);
  EXPECT_FALSE(UISupport::CanAutoShowRateReward());
  EXPECT_FALSE(VisitMap());
}

TEST_F(RatingTest, CanShowRateReadsTheThresholdTableSafely) {
  struct Case {
    const char* name;
    std::vector<int> thresholds;
    int shown;
    int wins;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"first threshold met", {5, 5, 10}, 0, 5, true},
      {"first threshold not met", {5, 5, 10}, 0, 4, false},
      {"beyond the list: last", {5, 5, 10}, 7, 9, false},
      {"beyond the list: last met", {5, 5, 10}, 7, 10, true},
      {"empty list", {}, 0, 100, false},
      {"negative show count", {5, 5, 10}, -1, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A show count of 7 lies past the three entries and takes the last one, 10, so 9 wins fail and
    // 10 pass. An empty list or a count of -1 gives false even with 100 wins.
    TableManager::Instance()->tableGlobal->countShowRate = c.thresholds;
    Common().SetInt(UISupport::KeyShowRate, c.shown);
    Common().SetInt(UISupport::KeyCountPlayRate, c.wins);
    EXPECT_EQ(UISupport::CanShowRate(), c.expected);
  }
}

TEST_F(RatingTest, RewardPaysOnceClosesOnceAndCountsNothing) {
  Unlock();
  // 7 is a marker: claiming the reward must neither reset nor raise the wins, and the same number
  // is expected at the end.
  Common().SetInt(UISupport::KeyCountPlayRate, 7);
  EXPECT_TRUE(UISupport::CanAutoShowRateReward());
  int closed = 0;
  auto* reward = static_cast<UIRewardRate*>(Open(UIConstants::UIRewardRate, [&closed] { ++closed; }));
  Step();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(TextAt(reward, "Root/TxtNumGem"), "5");
  const int gems = CurrencyManager::GetGem();

  ASSERT_TRUE(Tap(reward, "Root/BtnClaim"));
  RunFor(0.2);
  // This tap does land on the button, as the assertion demands, yet it pays nothing more: the gems
  // stay at plus 5 and the claim counter at 1.
  ASSERT_TRUE(Tap(reward, "Root/BtnClaim"));
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 5);
  EXPECT_EQ(Counter(UISupport::KeyClaimRate), 1);
  RunFor(1.1);  // 1.3 s after the first tap
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIRewardRate));
  // Now 2.8 s after the first tap, so the delayed close and its animation are over. Two taps must
  // still give a single hide callback.
  RunFor(1.5);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UIRewardRate));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 5);
  EXPECT_EQ(Counter(UISupport::KeyShowRate), 0);
  EXPECT_EQ(Counter(UISupport::KeyCountPlayRate), 7);
  EXPECT_FALSE(UISupport::CanAutoShowRateReward());
}

TEST_F(RatingTest, TheDelayedCloseDiesWithItsPopup) {
  Unlock();
  auto* first = static_cast<UIRewardRate*>(Open(UIConstants::UIRewardRate));
  Step();
  ASSERT_TRUE(Tap(first, "Root/BtnClaim"));
  first->Release();
  Step();
  auto* second = static_cast<UIRewardRate*>(Open(UIConstants::UIRewardRate));
  // Longer than the 2.8 s within which a claimed popup is gone in the test above. A delayed close
  // left over from the first popup would have hit the second one, which has the same key.
  RunFor(3);
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIRewardRate));
  EXPECT_FALSE(second->isHiding());
}

TEST_F(RatingTest, RateOpensTheStorePageAndLaterTheFeedbackMail) {
  auto* rate = static_cast<UIRate*>(Open(UIConstants::UIRate));
  Step();
  ASSERT_TRUE(Tap(rate, "Root/BtnRate"));
  ASSERT_TRUE(Tap(rate, "Root/BtnRate"));  // leaving: no second page
  EXPECT_EQ(fakes().urlOpener->opened(),
            std::vector<std::string>{TableManager::Instance()->tableGlobal->linkRateAndroid});
  EXPECT_EQ(Counter(UISupport::KeyRate), 1);
  // Lets the first popup finish closing before the same key is opened again.
  RunFor(1);

  rate = static_cast<UIRate*>(Open(UIConstants::UIRate));
  Step();
  ASSERT_TRUE(Tap(rate, "Root/BtnLater"));
  // The opener keeps its list across both popups: entry 0 is the store page, entry 1 the mail
  // link.
  ASSERT_EQ(fakes().urlOpener->opened().size(), 2u);
  const std::string link = fakes().urlOpener->opened()[1];
  // A mail link does not read '+' as a space, so spaces have to be written as %20, as in the
  // subject checked below.
  EXPECT_EQ(link.find('+'), std::string::npos);
  const size_t bodyAt = link.find("&body=");
  ASSERT_NE(bodyAt, std::string::npos);
  // 6 is the length of "&body=". The body is the last part of the link, so everything after it is
  // unescaped and compared whole.
  const std::string body = net::UrlEncodedForm::Unescape(link.substr(bodyAt + 6));
  EXPECT_EQ(body, UIRate::FeedbackBody(SupportMail::ReadPlayerFacts()));
  EXPECT_NE(link.find("?subject=Feedback%20Rate%20"), std::string::npos);
  EXPECT_NE(body.find("\n[DeviceID: ] " + SupportMail::ReadPlayerFacts().deviceId + "\n"), std::string::npos);
  EXPECT_EQ(body.substr(body.size() - 5), "\n\n\n\n\n");
  RunFor(1);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UIRate));
}

}  // namespace rating_test
