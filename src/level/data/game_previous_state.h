#pragma once

namespace GamePlay {

// How the last level ended (there is no 0). NotEnoughTime and NotEnoughCus
// are never set by the level; the second-chance table's reasons name them.
enum class GamePreviousState {
  Win = 1,
  MissKey = 2,    // a guest left without a room
  MissOrder = 3,  // an order expired
  Trash = 4,      // an item was thrown away
  NotEnoughCoin = 5,
  NotEnoughLike = 6,
  NotEnoughSmile = 7,
  NotEnoughKey = 8,
  NotEnoughTime = 9,
  NotEnoughCus = 10,
  NotEnoughMatchKey = 11,
  None = 12,
};

// The member name ("NotEnoughLike"); "" outside the enumeration.
inline const char* EnumName(GamePreviousState state) {
  static constexpr const char* names[] = {"",
                                          "Win",
                                          "MissKey",
                                          "MissOrder",
                                          "Trash",
                                          "NotEnoughCoin",
                                          "NotEnoughLike",
                                          "NotEnoughSmile",
                                          "NotEnoughKey",
                                          "NotEnoughTime",
                                          "NotEnoughCus",
                                          "NotEnoughMatchKey",
                                          "None"};
  const int i = static_cast<int>(state);
  return i >= 1 && i <= 12 ? names[i] : "";
}

}  // namespace GamePlay
