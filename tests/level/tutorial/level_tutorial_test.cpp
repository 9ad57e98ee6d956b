// Hotel 1's first-level tutorials played on the real floor through the
// screen: the steps follow the taps where the hand points, a tap elsewhere
// is held back, the tutorial holds the guests' patience and the clock, and a
// tutorial played to its end is not shown again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/characters/receptionist_controller.h"
#include "level/flow/level_canvas_scaler.h"
#include "level/game_play_manager.h"
#include "level/items/interact_to_move.h"
#include "level/tutorial/tutorial_controller.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "platform/engine/object.h"
#include "platform/templates/templates.h"
#include "platform/ui/event_system.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/ui_focus_helper.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace level_tutorial_test {

using GamePlay::GamePlayManager;
using GamePlay::TutorialController;
using testing_support::FindFloorObject;
using testing_support::LevelDriver;
using testing_support::ScreenPointOf;

class LevelTutorialTest : public testing_support::EngineTest {
 protected:
  LevelTutorialTest() {
    engine::Templates::Instantiate("Prefabs/UI/Tutorial/UIFocusHelper");
    engine::Templates::Instantiate("Prefabs/UI/Tutorial/UITutorial");
    play.KeepTutorials();
  }

  static TutorialController* Tut() { return TutorialController::Instance(); }
  static bool Overlay() { return UIFocusHelper::Instance()->IsActiveFocus(); }
  // A press on the screen where a floor object is, whatever lies on top, and
  // the time the overlay takes to act on a single tap.
  void PressOver(const std::string& object) {
    engine::EventSystem::Current().Tap(ScreenPointOf(FindFloorObject(object)));
    play.Advance(0.4);
  }
  bool StepReached(int step, double seconds) {
    return play.AdvanceUntil([&] { return Tut()->currentStep >= step; }, seconds);
  }
  // The first holed frame the overlay shows, or nothing.
  static engine::Object* ShownFrame() {
    for (const engine::Ref<engine::Image>& frame : UIFocusHelper::Instance()->imgFocus)
      if (frame.get() && frame->gameObject()->activeInHierarchy()) return frame->gameObject();
    return nullptr;
  }
  // Plays the running tutorial as a person would: taps where the hand
  // points, taps beside it when the bubble says so, waits otherwise.
  bool FollowTheHand(double seconds) {
    const double end = play.now() + seconds;
    while (Tut()->hasTut && play.now() < end) {
      if (engine::Object* frame = ShownFrame()) {
        engine::EventSystem::Current().Tap(ScreenPointOf(frame));
      } else if (Tut()->currentModel && Tut()->currentModel->allowTapOutside) {
        engine::EventSystem::Current().Tap({5, 5});
      }
      play.Advance(0.5);
    }
    return !Tut()->hasTut;
  }

  LevelDriver play{driver()};
};

TEST_F(LevelTutorialTest, LevelOneTeachesCheckInAndCheckOutTapByTapAndIsNotShownAgain) {
  ASSERT_TRUE(play.Enter(1));
  ASSERT_TRUE(Tut()->hasTut);
  EXPECT_EQ(Tut()->currentStep, 1);  // the welcome, with one guest on its way
  EXPECT_TRUE(Overlay());

  // The guest at the desk: the hand on the desk, its patience and the clock held.
  ASSERT_TRUE(StepReached(2, 30));
  ASSERT_EQ(play.Guests().size(), 1u);
  const float fill = play.Guests()[0].fill;
  const int clock = GamePlay::UiTopbarGameplay::Instance()->countTime;
  play.Advance(5);
  EXPECT_EQ(play.Guests()[0].fill, fill);
  EXPECT_EQ(GamePlay::UiTopbarGameplay::Instance()->countTime, clock);
  EXPECT_EQ(play.Guests().size(), 1u) << "no other guest comes during the lesson";

  // A tap beside the hand does nothing; the tap on the desk sends the receptionist.
  EXPECT_FALSE(testing_support::PressFloorObject(FindFloorObject("room_1"))) << "the overlay covers the floor";
  PressOver("checkout_desk");
  EXPECT_EQ(Tut()->currentStep, 2);
  EXPECT_EQ(GamePlay::ReceptionistController::Instance()->GetNumPositon(), 0);
  PressOver("checkin_desk");
  EXPECT_GE(Tut()->currentStep, 3);

  // Once the receptionist has shown the free rooms, the hand moves to a room.
  ASSERT_TRUE(StepReached(4, 20));
  EXPECT_TRUE(FindFloorObject("room_1")->GetComponent<GamePlay::InteractToMove>()->CurrentState() == "enable");
  PressOver("room_1");
  EXPECT_EQ(play.Guests()[0].room, "room_1");

  // The guest sleeps, then waits at the check-out, where the hand points next.
  ASSERT_TRUE(StepReached(6, 90));
  PressOver("checkout_desk");
  ASSERT_EQ(Tut()->currentStep, 7);
  EXPECT_TRUE(Tut()->hasTut) << "the last bubble waits for a tap";
  PressOver("lobby_sofa");
  EXPECT_FALSE(Tut()->hasTut);
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(TutorialController::IsDone(1, 1));

  // Play goes on: guests come and the clock runs.
  const int clockAfter = GamePlay::UiTopbarGameplay::Instance()->countTime;
  play.Advance(3);
  EXPECT_GE(GamePlay::UiTopbarGameplay::Instance()->countTime, clockAfter + 2);
  EXPECT_TRUE(play.AdvanceUntil([&] { return play.Counters().num_cus >= 2; }, 20));

  // The level played again shows no tutorial.
  play.level()->RefreshLevel();
  ASSERT_TRUE(play.Enter(1));
  EXPECT_FALSE(Tut()->hasTut);
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(play.AdvanceUntil([&] { return play.Counters().num_cus >= 2; }, 30));
}

// Every authored tutorial of hotel 1 ends when the player follows the hand.
TEST_F(LevelTutorialTest, EachFirstLevelTutorialEndsByFollowingTheHand) {
  for (int level : {3, 4, 12}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(play.Enter(level));
    ASSERT_TRUE(play.AdvanceUntil([&] { return Tut()->currentStep >= 1; }, 30));
    EXPECT_TRUE(FollowTheHand(180)) << "stuck at step " << Tut()->currentStep;
    EXPECT_TRUE(TutorialController::IsDone(1, level));
    EXPECT_FALSE(Overlay());
    play.level()->RefreshLevel();
  }
}

// A level left in the middle of its tutorial: a step still waiting for its
// delay never shows, and the next level without a tutorial starts clean.
TEST_F(LevelTutorialTest, ALessonLeftHalfwayLeavesNothingBehind) {
  ASSERT_TRUE(play.Enter(1));
  GamePlay::TutModel waits;
  waits.delayTimeNextStep = 2;
  GamePlay::TutModel later;
  later.trigger = GamePlay::ActiveByTrigger::DelayTut;
  later.isShowBubble = true;
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"finished", [] { Tut()->OnChooseServer(); }},
      {"reset", [&] { play.level()->RefreshLevel(); }},
      {"disabled", [&] { play.floor()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tut()->hasTut = true;
    Tut()->currentTutConfig = GamePlay::TutGamePlayConfig{1, {waits, later}};
    Tut()->currentStep = 0;
    Tut()->maxStep = 2;
    Tut()->currentModel = waits;
    Tut()->SetUpStep();
    c.leave();
    play.Advance(3);
    EXPECT_LE(Tut()->currentStep, 1) << "the delayed step was set up";
    EXPECT_FALSE(Overlay());
    if (!play.floor()->activeSelf()) play.floor()->SetActive(true);
  }

  // Level 1 left with its lesson running, then level 2, which has none.
  play.level()->RefreshLevel();
  ASSERT_TRUE(play.Enter(1));
  ASSERT_TRUE(Tut()->hasTut && Tut()->pauseCreatCus);
  play.level()->RefreshLevel();
  ASSERT_TRUE(play.Enter(2));
  EXPECT_FALSE(Tut()->hasTut);
  EXPECT_FALSE(Tut()->pauseCreatCus || Tut()->pauseCusTimer || Tut()->pauseTopBarTime);
  EXPECT_TRUE(play.AdvanceUntil([&] { return play.Counters().num_cus >= 1; }, 20));
}

// The bubble scales with the floor, and as 1 when the level has no scaler.
TEST_F(LevelTutorialTest, TheBubbleTakesTheFloorsScaleAndOneWithoutAScaler) {
  ASSERT_TRUE(play.Prepare(2));
  GamePlay::LevelCanvasScaler* scaler = GamePlay::LevelCanvasScaler::Instance();
  ASSERT_NE(scaler, nullptr);
  scaler->scaleSize = 0.8f;
  EXPECT_FLOAT_EQ(TutorialManager::LevelScaleSize(), 0.8f);
  engine::Destroy(scaler);
  play.Advance(0.1);
  ASSERT_EQ(GamePlay::LevelCanvasScaler::Instance(), nullptr);
  EXPECT_FLOAT_EQ(TutorialManager::LevelScaleSize(), 1.0f);
}

}  // namespace level_tutorial_test
