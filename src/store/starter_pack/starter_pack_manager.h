#pragma once

#include <functional>

#include "foundation/tables/table_starter_pack.h"
#include "store/starter_pack/starter_pack_type.h"

// The starter packs of each hotel: welcome, super and mega in turn. A pack's
// offer starts the first time the current pack is asked for; it runs for its
// table's countDown seconds of the device clock, and ends when it runs out
// or is bought. State: "b_", "sh_" and "time_" + pack word + hotel id in the
// starter-pack data item.
class StarterPackManager {
 public:
  // The current pack of the hotel, starting its offer when first reached
  // (then `autoPopup` is true); NONE when the hotel's gate is closed or no
  // pack is left. `timeLeft` is the running offer's seconds.
  static STARTER_PACK GetAvailablePack(int hotelId, int& timeLeft, bool& autoPopup);
  // Whether the map button shows: a started offer with time left. Starts nothing.
  static bool CanShowStarterPackButton(int hotelId, int& timeLeft, STARTER_PACK& type);
  // Seconds left of the pack's offer (negative once run out); -1 without a
  // readable end.
  static int GetTimeLeft(int hotelId, STARTER_PACK type);
  static void OnBuy(STARTER_PACK type, int hotelId);

  // The first row of the pack's table for the hotel, or nothing.
  static const StarterPackData* GetRow(STARTER_PACK type, int hotelId);
  // The sale of the pack's table (the popup shows the row's own).
  static int GetTableSale(STARTER_PACK type);

  // The step of the map's automatic popups: when the hotel's current pack
  // has just started and its table has a row for the hotel, opens the popup
  // with `next` as its hide callback; otherwise runs `next` at once.
  // Returns whether the popup opened.
  static bool RunAutoPopupStep(int hotelId, std::function<void()> next);
  // Opens the popup of a pack for the hotel (the map button's press after
  // its internet check); nothing without a row.
  static bool OpenPopup(STARTER_PACK type, int hotelId, std::function<void()> onHide = nullptr);
};
