/*
 * Follows a reward box from its opening to the claim. Opening credits the rewards at once without
 * events, then the views pop up one after another and the box becomes ready for a tap. The claim
 * sends the balance events immediately, and after a pause it runs the follow-up and removes the
 * box. Timing is therefore measured from the opening, which the fixture records. The last two
 * tests need no box: they check the count texts and the label that flies up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../popups/popup_test_support.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/tables/table_manager.h"
#include "platform/engine/engine.h"
#include "platform/templates/templates.h"
#include "screens/rewards/effect_util.h"
#include "screens/rewards/reward_view_text.h"
#include "screens/rewards/reward_views.h"
#include "screens/rewards/ui_game_reward.h"
#include "screens/top_bar/top_bar_controller.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_reward_box.h"

namespace {

using popup_test::PopupTest;

// Records the balance events in the order they arrive.
class BalanceEvents {
 public:
  // The handlers keep a pointer to this object, so it has to stay at its address while events can
  // arrive. The label passed here serves both as the handler's key and as the recorded name.
  BalanceEvents() {
    Listen<GemChangeEvent>("gem");
    Listen<BoostChangeEvent>("boost");
    Listen<HeartChangeEvent>("heart");
    Listen<CoinChangeEvent>("coin");
    Listen<UnLimitHeartEvent>("unlimit");
  }
  std::vector<std::string> seen;

 private:
  template <class T>
  void Listen(const char* name) {
    EventManager::Subscribe<T>(engine::AnyRef(this),
                               engine::Action<const T&>::Keyed(name, [this, name](const T&) { seen.push_back(name); }));
  }
};

// A claim sends all five in this order, whatever the rewards were; an empty list gives the same
// sequence.
const std::vector<std::string> kClaimEvents{"gem", "boost", "heart", "coin", "unlimit"};

class RewardBoxTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    TableManager::Instance()->LoadLocalConfig();  // the archive table finds the common sprites
    DataManager::Get();
    // The bar is up before a box opens, because the box changes the bar's sorting order and hides
    // parts of it.
    TopBarManager::Instance()->Init();
    TopBarManager::Instance()->ShowTopBar();
    Step();
  }
  UIGameReward* Box() { return engine::FindObjectOfType<UIGameReward>(); }
  // Views come in child order, which matches the order of the rewards given. Children without the
  // component are skipped.
  std::vector<RewardBoxItem*> Views() {
    std::vector<RewardBoxItem*> views;
    engine::Object* parent = Box()->root.get();
    for (size_t i = 0; i < parent->childCount(); ++i)
      if (auto* v = parent->GetChild(i)->GetComponent<RewardBoxItem>()) views.push_back(v);
    return views;
  }
  static bool Popped(RewardBoxItem* view) { return view->root->activeSelf(); }
  bool Claim() { return Box()->btnClaim->Click(); }
  // Runs until `seconds` after the box opened.
  void RunTo(double seconds) { RunFor(seconds - (eng().time().realtimeSinceStartup - opened_)); }
  void Open(UIRewardBoxData data, AnalyticsParams analytic = {}) {
    // The time is taken before the box is created, so RunTo targets count from the opening:
    // RunTo(2.03) after RunTo(1.99) runs only about 0.04 s.
    opened_ = eng().time().realtimeSinceStartup;
    UIUtils::CreatRewardBox(data, analytic);
  }

  double opened_ = 0;
};

TEST_F(RewardBoxTest, CreditsAtOpenPopsTheViewsAndAnnouncesAtTheClaim) {
  CurrencyManager::SetGem(10, false);
  const int staff = CurrencyManager::GetBoosterQuantity(BoostType::SuperStaff);
  BalanceEvents events;
  int claimed = 0;
  UIRewardBoxData data;
  // The coin reward has the amount 0 and gets no view, so three rewards produce two views.
  data.rewards = {GameRewardItem(RewardType::Gem, 5, 0, 0), GameRewardItem(RewardType::Coin, 0, 0, 0),
                  GameRewardItem(RewardType::SuperStaff, 2, 0, 0)};
  data.onClaim = [&] {
    ++claimed;
    EXPECT_NE(Box(), nullptr) << "the follow-up runs before the box goes";
  };
  Open(data);
  ASSERT_NE(Box(), nullptr);
  EXPECT_TRUE(Box()->gameObject()->activeSelf());
  // The box stays outside the popup pool, so code that walks the pool does not meet it.
  EXPECT_TRUE(popups().uiPool.empty());

  // Everything credited at once, silently.
  EXPECT_EQ(CurrencyManager::GetGem(), 15);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::SuperStaff), staff + 2);
  EXPECT_TRUE(events.seen.empty());

  std::vector<RewardBoxItem*> views = Views();
  ASSERT_EQ(views.size(), 2u);
  // A gem count is shown bare, while a booster count gets an x in front.
  EXPECT_EQ(views[0]->txtNumber->text, "5");
  EXPECT_EQ(views[1]->txtNumber->text, "x2");
  ASSERT_NE(views[0]->icon->sprite, nullptr);
  EXPECT_EQ(views[0]->icon->sprite->name, "gem");
  // The samples bracket each pop: the first view appears between 1.99 and 2.03 s, the second
  // between 2.03 and 2.10 s.
  RunTo(1.99);
  EXPECT_FALSE(Popped(views[0]));
  RunTo(2.03);
  EXPECT_TRUE(Popped(views[0]));
  EXPECT_FALSE(Popped(views[1]));
  RunTo(2.10);
  EXPECT_TRUE(Popped(views[1]));
  // This early tap must be ignored without using up the claim, since the later one still has to
  // work.
  Claim();
  EXPECT_TRUE(events.seen.empty()) << "armed only after 2.12 s";
  EXPECT_FALSE(Box()->txtTap->activeSelf());
  EXPECT_EQ(Sound(AudioConstant::Open_Gift), nullptr);
  RunTo(2.15);
  // The hint and the opening sound come when the box can be claimed, not when the first view pops.
  EXPECT_TRUE(Box()->txtTap->activeSelf());
  ASSERT_NE(Sound(AudioConstant::Open_Gift), nullptr);
  EXPECT_TRUE(events.seen.empty());

  ASSERT_TRUE(Claim());
  EXPECT_EQ(events.seen, kClaimEvents);
  // The tap hides the content, but the box object lives on until the follow-up has run, so it can
  // still be queried here.
  EXPECT_FALSE(Box()->rootObject->activeSelf());
  EXPECT_FALSE(Claim()) << "a second tap during the 1.2 s is ignored";
  EXPECT_EQ(events.seen, kClaimEvents);
  // 1.1 s is short of the 1.2 s pause, and a further 0.15 s makes 1.25 s and passes it.
  RunFor(1.1);
  EXPECT_EQ(claimed, 0);
  RunFor(0.15);
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(events.seen, kClaimEvents);
  // The box is gone only after one more frame, which is why the follow-up could still find it.
  Step();
  EXPECT_EQ(Box(), nullptr);
  // Still 10 + 5: the claim announces the balance but credits nothing again.
  EXPECT_EQ(CurrencyManager::GetGem(), 15);
}

TEST_F(RewardBoxTest, TheBoxAndTheBarTakeTheNextOrdersAndTheBarComesBackAfterTheClaim) {
  Open({});
  TopBarController* bar = TopBarManager::Instance()->topBarController.get();
  // The box takes order 3 and the bar goes above it at 4. After the claim the bar drops back to 1.
  EXPECT_EQ(Box()->canvas->sortingOrder, 3);
  EXPECT_EQ(Box()->canvas->sortingLayerName, "UILayer");
  EXPECT_EQ(bar->canvasComponent->sortingOrder, 4);
  EXPECT_FALSE(bar->btnAddGem->gameObject()->activeSelf());
  EXPECT_FALSE(bar->heartRoot->activeSelf());
  popups().CloseAllPopups();  // leaves the box alone
  EXPECT_NE(Box(), nullptr);

  RunTo(2.02);
  ASSERT_TRUE(Claim());
  RunFor(1.25);
  EXPECT_EQ(bar->canvasComponent->sortingOrder, 1);
  // No configuration is left over, so the one in force during the box has been withdrawn.
  EXPECT_TRUE(TopBarManager::Instance()->topBarConfigs.empty());
}

TEST_F(RewardBoxTest, AnEmptyListStillClaimsWithItsEventsAndFollowUp) {
  BalanceEvents events;
  int claimed = 0;
  UIRewardBoxData data;
  data.onClaim = [&] { ++claimed; };
  Open(data);
  EXPECT_TRUE(Views().empty());
  // With no views to wait for, the box can be claimed by 2.02 s, as against 2.12 s with two views.
  RunTo(2.02);
  ASSERT_TRUE(Claim());
  RunFor(1.25);
  EXPECT_EQ(events.seen, kClaimEvents);
  EXPECT_EQ(claimed, 1);
}

TEST_F(RewardBoxTest, HeaderLinesShowOnlyWhenSet) {
  struct Case {
    const char* name;
    std::optional<std::string> first, second;
    bool block, firstShown, secondShown;
  };
  // An empty first line counts as unset and stays hidden, yet the block around it shows because
  // the second line has text.
  const Case cases[] = {
      {"none", std::nullopt, std::nullopt, false, false, false},
      {"first empty, second set", std::string(""), std::string("Day 3"), true, false, true},
      {"both", std::string("Daily bonus"), std::string("Day 3"), true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIRewardBoxData data;
    data.headerText1 = c.first;
    data.headerText2 = c.second;
    Open(data);
    UIGameReward* box = Box();
    EXPECT_EQ(box->textRoot->activeSelf(), c.block);
    EXPECT_EQ(box->txtText1->gameObject()->activeSelf(), c.firstShown);
    EXPECT_EQ(box->txtText2->gameObject()->activeSelf(), c.secondShown);
    if (c.secondShown) {
      EXPECT_EQ(box->txtText2->text, "Day 3");
    }
    // The old box has to be gone before the next case, or Box() could find it instead of the new
    // one.
    engine::Destroy(box->gameObject());
    Step();
  }
}

TEST_F(RewardBoxTest, AMissingBoxTemplateGrantsNothing) {
  std::filesystem::remove(dir_.path() / "Prefabs/GiftBox/UIGiftBox.json");
  CurrencyManager::SetGem(10, false);
  UIRewardBoxData data;
  data.rewards = {GameRewardItem(RewardType::Gem, 5, 0, 0)};
  Open(data);
  EXPECT_EQ(Box(), nullptr);
  // The credit depends on the box being created: without its template the 5 gems are not added,
  // and one error names the path.
  EXPECT_EQ(CurrencyManager::GetGem(), 10);
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"rewardbox is null at path Prefabs/GiftBox/UIGiftBox"});
}

TEST_F(PopupTest, CountTextsOfTheRewardViews) {
  struct Case {
    RewardType type;
    int number;
    const char* view;
    const char* bundleLine;
  };
  // The amount of infinite lives is in seconds, so 3600 becomes 1h. The view text puts an x before
  // it and the bundle line does not, while the other types read the same in both.
  const Case cases[] = {
      {RewardType::Gem, 25, "25", "25"},
      {RewardType::Rocket, 3, "x3", "x3"},
      {RewardType::InfiniteLives, 3600, "x1h", "1h"},
      {RewardType::NSC, 1, "1", "1"},
  };
  engine::Object* line = engine::Templates::Instantiate("Prefabs/GiftBox/GameItem", popups().UiCanvas());
  engine::Object* item = engine::Templates::Instantiate("Prefabs/GiftBox/RewardItem", popups().UiCanvas());
  ASSERT_TRUE(line && item);
  // The same two objects serve all cases, so SetText has to replace what the previous reward left.
  for (const Case& c : cases) {
    GameRewardItem reward(c.type, c.number, 0, 0);
    EXPECT_EQ(RewardViewText::CountText(reward), c.view);
    line->GetComponent<GameItem>()->SetText(reward);
    EXPECT_EQ(line->GetComponent<GameItem>()->txtNum->text, c.bundleLine);
    item->GetComponent<RewardItem>()->SetText(reward);
    EXPECT_EQ(item->GetComponent<RewardItem>()->txtNum->text, c.view);
    EXPECT_EQ(item->GetComponent<RewardItem>()->rewardType, c.type);
  }
}

TEST_F(PopupTest, TheFlyingLabelRisesFromItsStartAndGoes) {
  engine::Object* parent = popups().UiCanvas()->CreateChild("Panel");
  // The start point lies outside the panel that will hold the label, so the label must take over a
  // world position, not a local one.
  engine::Object* start = popups().UiCanvas()->CreateChild("Start");
  start->transform()->set_localPosition({120, -300, 0});
  EffectUtil::CreatRewardFlySimple(GameRewardItem(RewardType::Gem, 3, 0, 0), parent->transform(), start->transform());
  ItemFlySimple* fly = engine::FindObjectOfType<ItemFlySimple>();
  ASSERT_NE(fly, nullptr);
  // The label destroys itself, so the reference is what can still be asked at the end; the raw
  // pointer is used only before that.
  engine::Ref<ItemFlySimple> ref = fly;
  EXPECT_EQ(fly->gameObject()->parent(), parent);
  EXPECT_EQ(fly->txtReward->text, "3");
  engine::Vector3 from = fly->transform()->position();
  EXPECT_NEAR(from.x, start->transform()->position().x, 0.01);
  EXPECT_NEAR(from.y, start->transform()->position().y, 0.01);
  float startY = fly->transform()->localPosition().y;
  // Just before 1 s the label has risen by about 100 units, and by 1.09 s it is gone.
  RunFor(0.99);
  EXPECT_NEAR(fly->transform()->localPosition().y - startY, 100, 1);
  RunFor(0.1);
  EXPECT_FALSE(ref.alive());
}

}  // namespace
