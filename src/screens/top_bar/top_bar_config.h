#pragma once

// What the top bar shows while a popup's configuration is in force.
struct TopBarConfig {
  int hotelId = 0;  // -1 or 0 the current hotel, -2 the newest unlocked hotel, else that hotel
  bool showGem = false;
  bool showCoin = false;
  bool showHeart = false;
  bool showAddGem = false;
  bool blockClick = false;
};
