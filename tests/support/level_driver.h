#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/time_config.h"
#include "level/data/game_previous_state.h"
#include "level/data/level_data.h"
#include "level/floor/bubble_status.h"
#include "level/floor/character_status.h"
#include "platform/core/math.h"
#include "platform/engine/headless_driver.h"

namespace engine {
class Object;
}
namespace GamePlay {
class CustomerController;
class CustomerManager;
class GamePlayManager;
}  // namespace GamePlay

namespace testing_support {

// One guest on the floor as a test reads it.
struct GuestView {
  GamePlay::CustomerController* guest = nullptr;
  std::string name;
  GamePlay::CharacterStatus status = GamePlay::CharacterStatus::None;
  std::string step;   // the code of the step in play, "" when none
  int stepIndex = 0;  // the next step to start
  std::string queue;  // "" when in none
  int place = -1;
  int vertex = 0;  // where its last walk ended
  bool walking = false;
  bool bubbleShowing = false;
  GamePlay::BubbleStatus mood = GamePlay::BubbleStatus::Happy;
  float fill = 0;  // the patience bar
  bool inRoom = false;
  std::string room;  // the room it was given, "" when none
};

// Plays a level headless on the virtual clock with a seeded random source,
// as the game does from the level's set-up on: the built-in tables and
// general data, the hotel's level file and its packaged floor and
// characters. Taps go through the screen and the hit test, as a player's do.
//
//   LevelDriver play(driver());
//   play.UseLevel(2, record);          // optional: a record of the test's own
//   ASSERT_TRUE(play.Enter(2));         // set-up, pool, goal banner: play runs
//   play.AdvanceUntil([&] { return play.Guests().size() == 1; }, 10);
//   play.TapObject("checkin_desk");     // or play.TapPosition(13)
//   EXPECT_EQ(play.Counters().keys, 1);
class LevelDriver {
 public:
  explicit LevelDriver(engine::HeadlessDriver& driver, int hotel = 1, uint32_t seed = 7);

  // Level `number` of the hotel plays this record instead of the authored one.
  void UseLevel(int number, const GamePlay::LevelData& record);
  // Adds (or replaces) a timing set of the general data.
  static void UseTiming(const std::string& name, const TimeConfig& timing);

  // The floor's tutorial of a level is shown; by default a driver plays
  // its levels with their tutorials marked done, as a returning player.
  void KeepTutorials() { tutorials_ = true; }

  // Prepares level `number`, waits for the floor's guest pool, starts it and
  // runs the goal banner until play begins; false when any of it failed.
  bool Enter(int number);
  // The two halves of Enter: the set-up (the floor is shown, its characters
  // come in the next frame), then the wait for the pool and the start.
  bool Prepare(int number);
  bool Begin();
  void Advance(double seconds);
  bool AdvanceUntil(const std::function<bool()>& condition, double maxSeconds);

  // Presses the screen on the touch area of the item dispatched under
  // `positionId` (or of the floor object of that name); false when that
  // item is not what the press hits.
  bool TapPosition(int positionId);
  bool TapObject(const std::string& name);

  // The guests on the floor, in pool order.
  std::vector<GuestView> Guests() const;
  // The guest of that object name ("customer0"), active or not.
  GuestView Guest(const std::string& name) const;

  // The level's running counters and its result.
  const GamePlay::LevelData& Counters() const;
  bool HasResult() const;
  GamePlay::GamePreviousState Result() const;

  GamePlay::GamePlayManager* level() const { return level_; }
  GamePlay::CustomerManager* guestManager() const;
  engine::Object* floor() const;
  double now() const { return driver_.clock().Now(); }

 private:
  engine::HeadlessDriver& driver_;
  GamePlay::GamePlayManager* level_ = nullptr;
  bool tutorials_ = false;
};

// The object of that name on the current floor (an item's own object
// before a picture of the same name inside it), or nothing.
engine::Object* FindFloorObject(const std::string& name);
// Presses the screen at the centre of a floor object, as a player does;
// false (and no press) when something else lies on top there.
bool PressFloorObject(engine::Object* target);
engine::Vector2 ScreenPointOf(const engine::Object* object);

// A record of one goal counter, `guests` guests with the given template
// each, the clock and a timing set.
GamePlay::LevelData LevelRecord(int guests, int timeLimit, const GamePlay::OrderTemplate& order,
                                const std::string& timing = "easy");

}  // namespace testing_support
