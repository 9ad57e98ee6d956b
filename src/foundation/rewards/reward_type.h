#pragma once

// The kind of a reward; a number in every file and reply. Kinds 2 to 6 are
// the boosters SuperStaff to DoubleIncome (booster kind = reward kind - 2).
enum class RewardType {
  Coin = 0,           // coins of the hotel `hotel_id`
  Gem = 1,            // gems
  SuperStaff = 2,     // booster units
  Rocket = 3,         // booster units
  Genie = 4,          // booster units
  SuperMachines = 5,  // booster units
  DoubleIncome = 6,   // booster units
  InfiniteLives = 7,  // seconds of unlimited lives, not the booster count
  NMC = 8,            // more guests in a level, granted by the level itself
  NMT = 9,            // more time in a level, granted by the level itself
  NSC = 10,           // a second chance; shown only
};
