/*
 * Plays the achievement list as a player would: a test stores rows and progress, opens the list
 * popup, taps its buttons and compares texts, gems, claimed steps and analytics. A claim travels
 * from a row's button to a double-reward offer, and the answer given there decides what is paid
 * and which step opens next. Rows and progress must be stored before the list opens, since the
 * widgets are filled from them. Taps are followed by Step or RunFor so that offers and closing
 * popups can catch up before the checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "achievement_test_support.h"
#include "foundation/currency/currency_manager.h"
#include "map/achievements/achievement_controller.h"
#include "map/achievements/achievement_item.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/ui_double_reward.h"
#include "screens/rewards/video_offer_test_support.h"
#include "screens/top_bar/top_bar_manager.h"

namespace {

using namespace achievement_test;

GameRewardItem Gems(int n) { return GameRewardItem(RewardType::Gem, n, 0, 0); }

class AchievementPopupTest : public popup_test::VideoOfferTest {
 protected:
  // The cast gives null when the opened popup is of another type, and the Step lets a frame pass
  // before callers read the rows.
  AchievementController* OpenList() {
    auto* popup = dynamic_cast<AchievementController*>(Open(UIConstants::UIAchievement));
    Step();
    return popup;
  }
  // The index is a position in the list, not an achievement id. The result is null when the scroll
  // view shows no item there.
  static AchievementItem* RowAt(AchievementController* list, int index) {
    engine::Object* row = list->scrollView->GetShownItemByIndex(index);
    return row ? row->GetComponent<AchievementItem>() : nullptr;
  }
  // Reads the ids from the row widgets rather than from the database, so it still reports what the
  // player sees after a sort has reordered the database. RowAt is used unchecked because the
  // indices come from the items on show.
  static std::vector<int> ShownIds(AchievementController* list) {
    std::vector<int> ids;
    for (int i : list->scrollView->shownIndices()) ids.push_back(RowAt(list, i)->currentData.id);
    return ids;
  }
  // A missing child counts as hidden. activeSelf ignores the parents, so an icon inside a hidden
  // group would still pass; callers that care test the group as well.
  static bool Shown(const AchievementItem* row, const std::string& path) {
    engine::Object* o = Child(row, path);
    return o && o->activeSelf();
  }
  // The double-reward offer opened by the row's claim button.
  UIDoubleReward* Claim(AchievementItem* row) {
    // EXPECT is used because the ASSERT macros return without a value and can't stand in a
    // function that returns a pointer. Callers must therefore expect null when no offer opened.
    EXPECT_TRUE(Tap(row, "BtnClaim"));
    Step();  // its buttons are wired at its first frame
    std::vector<UIDoubleReward*> offer = engine::FindObjectsOfType<UIDoubleReward>();
    EXPECT_FALSE(offer.empty());
    return offer.empty() ? nullptr : offer.back();
  }
  // "change_type" of every claim sent to analytics.
  std::vector<std::string> ClaimKinds() { return Texts("change_type"); }
};

TEST_F(AchievementPopupTest, EachRowShowsItsOpenStepOrItsCompletion) {
  // The empty reward list of row 103 differs from leaving the argument out: it stops Row from
  // filling in gems, so this row must show no reward.
  UseRows({Fixed(1, {10, 20}), Fixed(2, {100, 200}), Fixed(6, {3, 5}),
           Row(102, AchievementType::CountUpgrade, 1, {2, 3, 4}),
           Row(103, AchievementType::CountWinLevel, 1, {10}, std::vector<GameRewardItem>{})});
  // The last argument is the number of claimed steps, which is also the index of the open one. Row
  // 2 with one step claimed is thus measured against 200 and offers 2 gems. For row 102 the goal 4
  // is an item level, and its score of 7 counts items.
  SetProgress(1, 9, 0);
  SetProgress(2, 250, 1);
  SetProgress(6, 0, 2);
  SetProgress(102, 7, 2);
  SetProgress(103, 3, 0);
  AchievementController* list = OpenList();
  ASSERT_NE(list, nullptr);
  // Must stop the test here on a mismatch, since the loop looks up rows 0 to 4 in the order of the
  // cases.
  ASSERT_EQ(list->scrollView->shownIndices().size(), 5u);
  struct Case {
    const char* title;
    const char* content;
    const char* score;  // "" when the progress is hidden
    const char* reward;
    bool claim;
    int stars;
  } cases[] = {
      {"Smile Collector", "Earn 10 smiles in won levels", "9/10", "1", false, 0},
      {"Coin Maker", "Earn 200 coins in won levels", "250/200", "2", true, 1},
      {"Winning Streak", "Win 5 levels in a row", "", "", false, 2},
      {"Sunny Bay Hotel: Makeover", "Bring 7 items of Sunny Bay Hotel to level MAX", "7/7", "3", true, 2},
      {"Sunny Bay Hotel: Rising Star", "Reach level 10 in Sunny Bay Hotel", "3/10", "", false, 0},
  };
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.title);
    AchievementItem* row = RowAt(list, i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextAt(row, "Title"), c.title);
    EXPECT_EQ(TextAt(row, "Content"), c.content);
    // An empty score marks a finished row, and exactly one of the two groups may be visible.
    const bool open = *c.score != '\0';
    EXPECT_EQ(Shown(row, "GroupProcess"), open);
    EXPECT_EQ(Shown(row, "GroupCompleted"), !open);
    if (open) {
      EXPECT_EQ(TextAt(row, "GroupProcess/Score"), c.score);
    }
    EXPECT_EQ(Shown(row, "GroupReward") && Shown(row, "GroupReward/Icon"), *c.reward != '\0');
    if (*c.reward) {
      EXPECT_EQ(TextAt(row, "GroupReward/Number"), c.reward);
    }
    EXPECT_EQ(Shown(row, "BtnClaim"), c.claim);
    // One star is lit per claimed step, so the finished streak row has 2 and the coin row, with
    // its second step open, has 1.
    int stars = 0;
    for (const auto& star : row->listStar) stars += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, c.stars);
  }
  EXPECT_FLOAT_EQ(RowAt(list, 0)->imgProcess->fillAmount, 0.9f);
}

TEST_F(AchievementPopupTest, APlainClaimPaysOnceHoweverOftenItIsAskedAndOpensTheNextStep) {
  // A score of 12 passes the first goal but not the second: the claim pays 5 gems and leaves the
  // row at 12/20 without a claim button.
  UseRows({Row(1, AchievementType::Normal, 0, {10, 20}, std::vector{Gems(5), Gems(10)})});
  SetProgress(1, 12, 0);
  const int gems = CurrencyManager::GetGem();
  AchievementItem* row = RowAt(OpenList(), 0);
  UIDoubleReward* offer = Claim(row);
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(Tap(offer, "Root/BtnNoThanks"));
  // The offer is already answered, so it doesn't matter whether this tap lands. The gem and
  // analytics checks below prove that it neither pays nor logs a second time.
  Tap(offer, "Backdrop");
  RunFor(0.5);
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 5);
  EXPECT_EQ(Claimed(1), 1);
  EXPECT_EQ(TextAt(row, "GroupProcess/Score"), "12/20");
  EXPECT_FALSE(Shown(row, "BtnClaim"));
  EXPECT_EQ(ClaimKinds(), std::vector<std::string>{"ACHIEVEMENT_CLAIM"});
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIAchievement));

  // Two offers for the same step (a second tap before the first opened): one pays.
  SetProgress(1, 20, 1);
  // SetProgress writes to the store behind the widget's back, so the row is set up again to pick
  // up 20/20.
  row->Init(row->currentData);
  // The handler is called directly, twice within one frame, so that both offers are on their way
  // before either can cover the button.
  row->OnClickBtnClaim();
  row->OnClickBtnClaim();
  Step();
  std::vector<UIDoubleReward*> offers = engine::FindObjectsOfType<UIDoubleReward>();
  ASSERT_EQ(offers.size(), 2u);
  for (UIDoubleReward* o : offers) Tap(o, "Root/BtnNoThanks");
  RunFor(0.5);
  // 5 gems from the first step plus 10 from the second; paying both offers would give 25.
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 15);
  EXPECT_EQ(Claimed(1), 2);
  EXPECT_TRUE(Shown(row, "GroupCompleted"));
}

TEST_F(AchievementPopupTest, ACompletedVideoDoublesOnceAndARefusedOneLeavesThePlainClaim) {
  UseRows({Row(1, AchievementType::Normal, 0, {10, 20}, std::vector{Gems(5), Gems(10)})});
  // A score of 20 meets both goals, so the second step can be claimed right after the first.
  SetProgress(1, 20, 0);
  const int gems = CurrencyManager::GetGem();
  AchievementItem* row = RowAt(OpenList(), 0);
  UIDoubleReward* offer = Claim(row);
  ASSERT_TRUE(Tap(offer, "Root/BtnX2"));
  CloseVideo(true);
  fakes().mediationAds->CloseRewarded();  // the network reports twice
  RunFor(0.5);
  // The first step's 5 gems doubled. Paying on the second report as well would show up here.
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 10);
  EXPECT_EQ(Claimed(1), 1);
  // The counter with id 4 lives in the store, so it rises although the table holds row 1 alone.
  EXPECT_EQ(Score(4), 1) << "the video counts once";
  EXPECT_EQ(ClaimKinds(), std::vector<std::string>{"ACHIEVEMENT_CLAIM_X2"});

  offer = Claim(row);
  ASSERT_TRUE(Tap(offer, "Root/BtnX2"));
  CloseVideo(false);
  RunFor(0.5);
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 10) << "a video closed early pays nothing";
  EXPECT_EQ(Claimed(1), 1);
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIDoubleReward));
  // The refused video left the offer open, so the same pointer is still good. The plain claim is
  // tapped while the new video runs, and the 10 gems of step two must be paid once, giving 20 in
  // total.
  ASSERT_TRUE(Tap(offer, "Root/BtnX2"));
  ASSERT_TRUE(Tap(offer, "Root/BtnNoThanks"));
  CloseVideo(true);  // too late: the plain claim was taken
  RunFor(0.5);
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 20);
  EXPECT_EQ(Score(4), 1);
}

TEST_F(AchievementPopupTest, AStepWithoutARewardPaysNothingLogsAndCloses) {
  // Two goals but one reward: the open step, index 1, has no entry in the list. The log line
  // counts steps from one and calls it step 2.
  UseRows({Row(1, AchievementType::Normal, 0, {1, 2}, std::vector{Gems(5)})});
  SetProgress(1, 2, 1);
  const int gems = CurrencyManager::GetGem();
  AchievementItem* row = RowAt(OpenList(), 0);
  EXPECT_EQ(TextAt(row, "GroupReward/Number"), "");
  ASSERT_TRUE(Tap(Claim(row), "Root/BtnNoThanks"));
  RunFor(0.5);
  EXPECT_EQ(CurrencyManager::GetGem(), gems);
  EXPECT_EQ(Claimed(1), 2);
  EXPECT_TRUE(Shown(row, "GroupCompleted"));
  EXPECT_EQ(log().Count("Achievement 1 has no reward for step 2"), 1);
}

TEST_F(AchievementPopupTest, TheOrderStaysWhileOpenTheTopBarReturnsOnceAndClosingSorts) {
  UseRows({Fixed(1, {10}), Fixed(2, {10})});
  SetProgress(1, 2, 0);
  SetProgress(2, 9, 0);
  // Sorted before opening, 9/10 comes ahead of 2/10, which gives the order 2, 1.
  AchievementManager::SortListAchievement();
  const size_t configs = TopBarManager::Instance()->topBarConfigs.size();
  AchievementController* list = OpenList();
  EXPECT_EQ(ShownIds(list), (std::vector<int>{2, 1}));
  EXPECT_EQ(TopBarManager::Instance()->topBarConfigs.size(), configs + 1);

  // Row 1 is now at 10/10 and sorts ahead of row 2 in the database, yet the open list must keep
  // its order even after a refresh, or rows would move under the player's finger.
  SetProgress(1, 10, 0);
  AchievementManager::SortListAchievement();  // a counter while the list is open
  list->scrollView->RefreshAllShownItem();
  EXPECT_EQ(ShownIds(list), (std::vector<int>{2, 1}));
  SetProgress(2, 0, 0);
  ASSERT_TRUE(Tap(list, "Root/BtnClose"));
  Tap(list, "Backdrop");
  // Checked before any time runs: the top bar entry is gone as soon as the list is told to close,
  // and the second tap must not remove another one.
  EXPECT_EQ(TopBarManager::Instance()->topBarConfigs.size(), configs);
  RunFor(0.5);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UIAchievement));
  EXPECT_EQ(Order(), (std::vector<int>{1, 2})) << "sorted again when the list closed";
  EXPECT_EQ(ShownIds(OpenList()), (std::vector<int>{1, 2}));
}

}  // namespace
