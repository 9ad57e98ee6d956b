#pragma once

#include <cstdint>
#include <string>

#include "support/level_driver.h"

namespace testing_support {

// A scripted player for a level on the level driver. It looks at what the
// floor shows (bubbles and what they ask for, the queues, the room marks,
// the staff's queued places and hands, the booster counts) and taps as a
// person would: the desk then a marked room for a guest at the check-in, a
// machine then the room for an order, the shelf then the room for a dirty
// room, the check-out desk for a leaving guest, a booster when it has one
// and it helps.
//
//   LevelDriver play(driver());
//   ASSERT_TRUE(play.Enter(3));
//   LevelBot bot(play);
//   bot.PlayUntilResult(300);
class LevelBot {
 public:
  explicit LevelBot(LevelDriver& play) : play_(play) {}

  // One look at the floor and the taps it calls for.
  void Think();
  // Thinks every `thinkEvery` seconds of play until the level has a result
  // (false when it has none after `maxSeconds`).
  bool PlayUntilResult(double maxSeconds, double thinkEvery = 0.1);
  // Plays for `seconds` without waiting for a result.
  void PlayFor(double seconds, double thinkEvery = 0.1);

  int taps() const { return taps_; }

  // Where the time went while it played (measured by PlayUntilResult).
  struct Stats {
    double played = 0;
    double staffIdle = 0;   // the main character free with nothing queued
    double deskIdle = 0;    // the receptionist free with nothing queued
    double noFreeRoom = 0;  // a guest at the check-in desk while no room is free
    double roomsDirty = 0;  // room-seconds spent dirty
  };
  const Stats& stats() const { return stats_; }
  std::string Report() const;

 private:
  void Receptionist();
  void MainCharacter();
  void Boosters();
  bool Tap(const std::string& object);
  void Measure(double seconds);

  LevelDriver& play_;
  int taps_ = 0;
  int lastTap_ = -1;  // the last place the main character was sent to
  Stats stats_;
};

// A hash of what the floor shows at this moment: every character's position,
// status, step and bubble, every room's status and display, the staff's
// queues and hands, and the level's counters. The same seed and frame step
// give the same hash at the same moment of a run.
uint64_t FloorStateHash(const LevelDriver& play);

}  // namespace testing_support
