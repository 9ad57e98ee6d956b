/*
 * Checks small reward effects on real engine objects by stepping time: an arrow that bobs, items
 * that pop in after a delay and a gift box that changes its picture. Each test builds its objects
 * by hand and fills in the component's fields. The delayed objects are configured while inactive,
 * so their effect starts on activation with those fields in place.
 */
#include "screens/rewards/reward_anims.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace {

class RewardAnimsTest : public testing_support::EngineTest {};

TEST_F(RewardAnimsTest, TheArrowBobsAroundWhereItFirstStood) {
  engine::Object* o = engine::NewObject("Arrow");
  o->transform()->set_localPosition({5, 50, 0});
  auto* arrow = o->AddComponent<GamePlay::ArrowAnim>();
  struct Step {
    double at;
    float y;
  };
  double t = 0;
  // The samples lie a quarter cycle apart: 10 up, back to 50, 10 down and back again, so one cycle
  // takes 0.92 s. The fifth sample, at 60 again, shows that it repeats.
  for (Step s : {Step{0.23, 60}, Step{0.46, 50}, Step{0.69, 40}, Step{0.92, 50}, Step{1.15, 60}}) {
    // The extra 0.001 s puts each sample just past the turning point. It is part of t as well, so
    // it does not add up over the steps.
    RunFor(s.at - t + 0.001);
    t = s.at + 0.001;
    EXPECT_NEAR(o->transform()->localPosition().y, s.y, 1) << "at " << s.at;
  }
  o->SetActive(false);
  EXPECT_FALSE(arrow->mySequence.IsActive());
  o->transform()->set_localPosition({5, 90, 0});
  o->SetActive(true);  // back to the first place, not where it was left
  EXPECT_EQ(o->transform()->localPosition(), (engine::Vector3{5, 50, 0}));
}

TEST_F(RewardAnimsTest, DelayedPopsWaitInRealTime) {
  engine::Object* scaled = engine::NewObject("Scaled");
  scaled->SetActive(false);
  scaled->AddComponent<SimpleScale>()->timeDelay = 0.5f;
  engine::Object* item = engine::NewObject("Item");
  engine::Object* itemRoot = item->CreateChild("Root");
  item->SetActive(false);
  auto* anim = item->AddComponent<ItemRewardAnim>();
  anim->timeDelay = 0.5f;
  anim->root = itemRoot;
  eng().setTimeScale(0.5);

  scaled->SetActive(true);
  item->SetActive(true);
  EXPECT_EQ(scaled->transform()->localScale(), (engine::Vector3{0, 0, 0}));
  EXPECT_FALSE(itemRoot->activeSelf());
  // At half speed 0.52 s of real time is only 0.26 s of game time, short of the 0.5 s delay, so a
  // visible item proves that the delay ignores the time scale.
  RunFor(0.52);
  EXPECT_TRUE(itemRoot->activeSelf());
  eng().setTimeScale(1);
  RunFor(1);
  EXPECT_NEAR(scaled->transform()->localScale().x, 1, 0.001);
  EXPECT_NEAR(itemRoot->transform()->localScale().x, 1, 0.001);
}

TEST_F(RewardAnimsTest, TheGiftBoxSwitchesBetweenClosedAndOpen) {
  engine::Object* o = engine::NewObject("Box");
  auto* box = o->AddComponent<BoxTrigger>();
  box->imgBox = o->AddComponent<engine::Image>();
  box->confetti = o->CreateChild("Confetti");
  box->reward = o->CreateChild("Reward");
  // The two sprites differ only in their address, which is enough for the pointer comparisons
  // below.
  box->sprBoxClose = std::make_shared<engine::Sprite>();
  box->sprBoxEmpty = std::make_shared<engine::Sprite>();
  box->SetUpBox();
  EXPECT_EQ(box->imgBox->sprite, box->sprBoxClose);
  EXPECT_FALSE(box->confetti->activeSelf());
  EXPECT_FALSE(box->reward->activeSelf());
  box->OnOpenBox();
  EXPECT_EQ(box->imgBox->sprite, box->sprBoxEmpty);
  EXPECT_TRUE(box->confetti->activeSelf());
  EXPECT_TRUE(box->reward->activeSelf());
}

}  // namespace
