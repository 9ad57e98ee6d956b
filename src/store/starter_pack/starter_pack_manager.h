#pragma once

// The starter packs of a hotel, offered in this order.
enum class STARTER_PACK { NONE = 0, WELCOME = 1, SUPER = 2, MEGA = 3 };

// The starter-pack rules. Minimal until the packs land: no pack is offered.
class StarterPackManager {
 public:
  // The current pack of the hotel and whether its popup opens by itself; none yet.
  static STARTER_PACK GetAvailablePack(int hotelId, int& timeLeft, bool& autoPopup);
  // Whether the map's pack button shows, with the pack and its seconds left; never yet.
  static bool CanShowStarterPackButton(int hotelId, int& timeLeft, STARTER_PACK& type);
};
