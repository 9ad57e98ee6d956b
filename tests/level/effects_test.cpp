// The floating effects of a level (pooled per type, flying to the top bar's
// goal icon when they count for the goal) and the floor's hint ripples.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/effects/effect_manager.h"
#include "level/effects/touch_helper.h"
#include "level/game_play_manager.h"
#include "level_screens_fixture.h"

namespace {

using GamePlay::EffectItem;
using GamePlay::EffectManager;
using GamePlay::EffectType;
using GamePlay::GamePlayManager;
using GamePlay::LevelData;
using level_test::Record;

// Runs effects in a real level. A test calls Play first, because the bubble that effects are shown
// at does not exist before that.
class EffectsTest : public level_test::LevelScreensTest {
 protected:
  // A level with this goal in play, and a guest's bubble to show effects at.
  void Play(int LevelData::*goal) {
    // The pointer to member selects which counter of the record becomes the goal, so one helper
    // can start a level for gold, likes or keys.
    LevelData record = Record(3, 90);
    record.*goal = 10;
    UseLevel(2, record);
    Begin();
    bubble = engine::NewObject("Bubble");
    // The tests below rely on this place: x = 300 for where an effect appears, y = 500 for where
    // its flight starts.
    bubble->transform()->set_position({300, 500, 0});
  }
  EffectManager& effects() { return *EffectManager::Instance(); }
  // Shows one effect and returns the one of its type now playing (tests play one at a time).
  EffectItem* Show(EffectType type, int number = 0, bool isMale = true) {
    effects().CreatAnim(type, bubble->transform(), number, isMale);
    // Hidden effects stay in the list for reuse, so being active is what marks the one just shown.
    // An earlier effect of the same type that is still playing would be found first.
    for (auto& fx : effects().effectItems)
      if (fx && fx->fxType == type && fx->gameObject()->activeSelf()) return fx.get();
    return nullptr;
  }
  // Counts hidden and playing effects alike, so the number grows only when a new copy is made, not
  // when an old one is reused.
  int Pooled(EffectType type) {
    int n = 0;
    for (auto& fx : effects().effectItems) n += fx && fx->fxType == type;
    return n;
  }
  float GoalIconScale() { return bar()->iconGoal->gameObject()->transform()->localScale().x; }

  engine::Object* bubble = nullptr;
};

TEST_F(EffectsTest, EffectsAreReusedWhenHiddenAndCopiedWhenAllOfTheirTypePlay) {
  Play(&LevelData::gold);
  // No time passes between the three calls, so none of the effects can finish and be reused by the
  // next.
  for (int i = 0; i < 3; ++i) effects().CreatAnim(EffectType::AddCoin, bubble->transform(), 5, true);
  EXPECT_EQ(Pooled(EffectType::AddCoin), 3) << "each one playing: a new copy each time";
  // Taken before the clock moves, while the first effect is still where it starts.
  const engine::Vector3 rest = effects().effectItems[0]->root->transform()->localPosition();
  RunFor(0.5);
  // Half a second in, the first three are all in mid-flight, so a fourth has to be made; it is the
  // last in the list, at index 3.
  effects().CreatAnim(EffectType::AddCoin, bubble->transform(), 5, true);
  EXPECT_EQ(Pooled(EffectType::AddCoin), 4) << "copied from one rising";
  EXPECT_EQ(effects().effectItems[3]->root->transform()->localPosition().y, rest.y)
      << "a copy of a playing effect starts from where it rests, not from mid-flight";
  // The first three have now had 1.7 s and the fourth 1.2 s, enough for each to end.
  RunFor(1.2);
  for (auto& fx : effects().effectItems) EXPECT_FALSE(fx->gameObject()->activeSelf()) << "hidden at the end";

  // Four hidden effects are available for these three calls, so the count must stay at 4.
  effects().CreatAnim(EffectType::AddCoin, bubble->transform(), 5, true);
  effects().CreatAnim(EffectType::AddCoin, bubble->transform(), 5, true);
  effects().CreatAnim(EffectType::AddCoin, bubble->transform(), 5, true);
  EXPECT_EQ(Pooled(EffectType::AddCoin), 4) << "three hidden ones reused, none made";
  effects().CreatAnim(EffectType::AddLike, bubble->transform(), 0, true);
  EXPECT_EQ(Pooled(EffectType::AddLike), 1) << "pools are per type";
  // The like was made last, so it stands at the end of the list.
  EXPECT_EQ(effects().effectItems.back()->transform()->position().x, 300) << "shown at the bubble";
}

TEST_F(EffectsTest, OnlyTheGoalsCounterFliesToTheGoalIconWhichPulses) {
  // With likes as the goal, coins and smiles take the path of effects that do not count, and only
  // the like flies.
  Play(&LevelData::likes);
  EffectItem* coin = Show(EffectType::AddCoin, 12);
  EXPECT_FALSE(coin->iconFly->activeSelf()) << "coins are not the goal: only the number rises";
  EXPECT_EQ(coin->txtNum->text, "+12");
  // Looked at twice: risen but still showing at 0.5 s, and hidden at 1.1 s.
  RunFor(0.5);
  EXPECT_GT(coin->root->transform()->localPosition().y, 0);
  RunFor(0.6);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(GoalIconScale(), 1) << "no pulse for a counter that is not the goal";

  EffectItem* like = Show(EffectType::AddLike);
  const engine::Vector3 target = bar()->iconGoal->transform()->position();
  EXPECT_FALSE(like->txtNum) << "likes show no number";
  RunFor(0.9);
  // By 0.9 s the like must be nearer to the goal icon than the bubble's height of 500 was.
  EXPECT_LT(std::abs(like->iconFly->transform()->position().y - target.y), std::abs(500 - target.y));
  RunFor(0.2);
  EXPECT_FALSE(like->gameObject()->activeSelf());
  // The pulse is caught 1.1 s after the like was shown; half a second later the icon must be back
  // at its normal size, so that pulses do not add up.
  EXPECT_GT(GoalIconScale(), 1) << "the goal icon pulses when the like arrives";
  RunFor(0.5);
  EXPECT_FLOAT_EQ(GoalIconScale(), 1);

  EffectItem* smile = Show(EffectType::AddSmile);
  RunFor(0.3);
  EXPECT_GT(smile->root->transform()->localPosition().y, 0) << "a smile that does not count rises a little";
  RunFor(0.3);
  EXPECT_FALSE(smile->gameObject()->activeSelf()) << "and is gone after half a second";
}

TEST_F(EffectsTest, ACoinEffectShowsWhatTheGuestPaidDoubledUnderDoubleIncome) {
  Play(&LevelData::gold);
  struct Case {
    bool doubleIncome;
    int paid;
    // The doubling is applied to the text: 15 paid shows "+30". A payment of 0 hides the number,
    // yet the coin still flies.
    const char* shown;  // nothing: the number hides
  } cases[] = {{false, 15, "+15"}, {true, 15, "+30"}, {false, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paid);
    // Must be set before Show, since the text is compared right after it without a frame in
    // between.
    GamePlayManager::boostData->doubleIncome = c.doubleIncome;
    EffectItem* coin = Show(EffectType::AddCoin, c.paid);
    EXPECT_EQ(coin->txtNum->gameObject()->activeSelf(), c.shown != nullptr);
    if (c.shown) {
      EXPECT_EQ(coin->txtNum->text, c.shown);
    }
    EXPECT_TRUE(coin->iconFly->activeSelf()) << "coins are the goal: the coin flies";
    // Lets the coin finish, so that the next Show does not find this one still active.
    RunFor(1.1);
  }
  // Earlier pulses have died down by now, so this one comes from the last coin, which paid 0.
  EXPECT_GT(GoalIconScale(), 1);
}

TEST_F(EffectsTest, AThankYouPlaysTheGuestsOwnVoiceAlsoFromAReusedEffect) {
  Play(&LevelData::keys);
  // A thank-you may use any of four voice lines, so the test accepts whichever is playing and only
  // the prefix, "Girl" or "Man", has to be right.
  auto anyPlaying = [](const char* prefix) {
    for (const char* who : {"_Good_Job", "_Nice", "_Thank", "_Yeah"})
      if (Playing(std::string(prefix) + who)) return true;
    return false;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Silences the round before; otherwise its voice could still be playing and pass for the
    // second round's.
    AudioManager::Instance()->StopAll();
    EffectItem* thanks = Show(EffectType::ThankYou, 0, false);
    EXPECT_TRUE(anyPlaying("Girl"));
    EXPECT_FALSE(anyPlaying("Man"));
    EXPECT_TRUE(thanks->thankSkeleton->animationState().GetCurrent(0));
    RunFor(1.3);  // the longest thank-you animation
    EXPECT_FALSE(thanks->gameObject()->activeSelf());
  }
  // One effect for two rounds shows that the second round went through the reused one.
  EXPECT_EQ(Pooled(EffectType::ThankYou), 1);
}

TEST_F(EffectsTest, TheRocketsFireworkIsMadeOnceAndRestartedAndAMissingTemplateIsLogged) {
  Play(&LevelData::keys);
  effects().CreatAnimUsingMusic();
  // The pointer is kept to compare after the second call, which must restart this same object
  // instead of making another.
  engine::Object* firework = effects().fxBoostMusic.get();
  ASSERT_NE(firework, nullptr);
  EXPECT_TRUE(Playing("Fire_Work"));
  RunFor(2);
  effects().CreatAnimUsingMusic();
  EXPECT_EQ(effects().fxBoostMusic.get(), firework);
  EXPECT_TRUE(firework->activeSelf());

  // The value 9 stands for a type without a template: the call must log one line and return.
  effects().CreatAnim(static_cast<EffectType>(9), bubble->transform(), 0, true);
  EXPECT_EQ(log().Count("fx null resource"), 1);
  effects().gameObject()->SetActive(false);
  EXPECT_FALSE(firework->activeSelf()) << "the firework hides with the manager";
}

// Hint places: ids shared by two places, each place with two ripple images.
class TouchHintsTest : public testing_support::EngineTest {
 protected:
  // The order of the ids fixes the indices used below: places 0 and 1 share id 5, and place 2 has
  // id 7. The ripples start hidden, because a hint is played by a ripple that is not yet active.
  TouchHintsTest() {
    engine::Object* floor = engine::NewObject("Floor");
    helper = floor->AddComponent<GamePlay::TouchHelper>();
    for (int id : {5, 5, 7}) {
      engine::Object* o = floor->CreateChild("Place" + std::to_string(id));
      auto* place = o->AddComponent<GamePlay::TouchItem>();
      place->touchId = id;
      for (int i = 0; i < 2; ++i) {
        engine::Object* ripple = o->CreateChild("Ripple");
        place->listImage.emplace_back(ripple->AddComponent<engine::Image>());
        ripple->SetActive(false);
      }
      helper->listTouch.emplace_back(place);
    }
  }
  // Gives the number of visible ripples for each place, in the order of listTouch: {2, 1, 0} means
  // two at the first place, one at the second and none at the third.
  std::vector<int> Ripples() {
    std::vector<int> counts;
    for (auto& place : helper->listTouch) {
      int n = 0;
      for (auto& image : place->listImage) n += image->gameObject()->activeSelf();
      counts.push_back(n);
    }
    return counts;
  }
  GamePlay::TouchHelper* helper = nullptr;
};

TEST_F(TouchHintsTest, HintsPlayAtTheFirstOrEveryPlaceOfAnIdAndNeverBeyondTheirRipples) {
  helper->ShowTouchId(5);
  EXPECT_EQ(Ripples(), (std::vector<int>{1, 0, 0}));
  // The first place already has one ripple playing, so it starts its second, while the other place
  // with id 5 starts its first.
  helper->ShowTouchListId({5, 99});
  EXPECT_EQ(Ripples(), (std::vector<int>{2, 1, 0})) << "every place with the id; an unknown id shows nothing";
  // The hint is dropped, and it does not move on to the second place, although that one still has
  // a free ripple.
  helper->ShowTouchId(5);
  EXPECT_EQ(Ripples(), (std::vector<int>{2, 1, 0})) << "both ripples of the first place are playing";
  RunFor(0.5);
  const engine::Image* ripple = helper->listTouch[0]->listImage[0].get();
  // Halfway through, the ripple has grown and begun to fade; after 1.1 s in total all of them are
  // hidden again and free for the next hint.
  EXPECT_GT(ripple->gameObject()->transform()->localScale().x, 1.5f);
  EXPECT_LT(ripple->color.a, 1);
  RunFor(0.6);
  EXPECT_EQ(Ripples(), (std::vector<int>{0, 0, 0}));
  helper->ShowTouchId(7);
  EXPECT_EQ(Ripples(), (std::vector<int>{0, 0, 1}));
  // Read before the clock moves, so it is the size a ripple begins with.
  EXPECT_EQ(helper->listTouch[2]->listImage[0]->gameObject()->transform()->localScale().x, 1) << "starts over";
}

}  // namespace
