#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The stored state of a player about to play a level, reached as a person
// reaches it: the levels before it won one after the other, their coins and
// the daily bonuses of the days played spent on the map's upgrades through
// the upgrade rules. The assumptions, kept modest:
// - a won level pays what serving three of every four of its guests at the
//   sad price pays (check-in, each order, check-out, with the upgrades owned
//   then), plus the win bonuses of its forbidden misses (`LevelPay`); the
//   every-level test checks that the scripted player earns at least that
//   where it wins;
// - a player plays `kLevelsPerDay` levels a day and claims each day's bonus
//   (the daily bonus table, day after day);
// - after each win the cheapest upgrade the coins and gems pay for is
//   bought, again while they last; its delivery (1 to 5 minutes) is in and
//   claimed before the next level;
// - a level whose level-goal tutorial hands out a booster is played, the
//   first time, with that booster (it is not spent).
// Hotels whose prices are not known here get only the levels won.
struct PlayerProgress {
  int coinsPaid = 0;                  // by the levels won and the daily bonuses
  int gemsPaid = 0;                   // by the daily bonuses
  std::vector<std::string> bought;    // "coffee_machine 2", in the order bought
  std::vector<std::string> boosters;  // chosen for the level
};

inline constexpr int kLevelsPerDay = 3;

// Stores the progress of a player who is to play `level` of `hotel` next,
// and chooses the level's boosters.
// The hotel's level file must be loaded (`LevelDriver` does that).
PlayerProgress ReachLevel(int hotel, int level);

// What winning `level` of `hotel` pays by the rule above, with the upgrades
// the player owns now; 0 for a hotel whose prices are not known here.
int LevelPay(int hotel, int level);

}  // namespace testing_support
