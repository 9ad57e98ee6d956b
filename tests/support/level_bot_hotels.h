#pragma once

#include <vector>

#include "support/level_driver.h"

// What the scripted player knows of the kinds of work hotels 2 and 3 add to
// hotel 1's: items that need something carried to them first, and the cake
// stand with its counter.
namespace testing_support::level_bot_hotels {

// The places to tap, in order, to have the item of the machine at `machine`
// in hand: the machine itself, or first the shelf of what it needs in hand
// (a bowl for the soup pot).
std::vector<int> FetchRoute(int machine);

// The counter serves from a display and the display's refills, after the
// main character's room errands. Returns the taps made.
int CounterWork(LevelDriver& play);

}  // namespace testing_support::level_bot_hotels
