#pragma once

#include <functional>
#include <string>

// One side of the choice between the local and the server progress.
struct ChooseDataModel {
  int regionId = 0;  // not shown
  int hotelId = 0;
  std::string hotelName;
  int level = 0;
  int coin = 0;
  int gem = 0;
  std::string device;
  std::string time;
  std::function<void()> onChooseData;  // set by the caller
};
