#pragma once

#include <string>

#include "level/floor/bubble_status.h"
#include "level/floor/food_infor.h"
#include "level/floor/room_infor.h"

// Coins by order-bubble state, image names that follow upgrade levels and
// the guests' timing draws. Prices come from the upgrade row in effect for
// the current hotel; a name without a row pays nothing.
namespace GamePlay::APIManager {

// The food prices of every name of priceFoodByUpgrade, summed.
int GetPriceFood(const FoodInfor& food, BubbleStatus status);
// The room's check-in price, plus its checkinBonus when the guest got the
// room it asked for (in every state, so a match in state None pays the bonus alone).
int GetPriceRoomCheckIn(const RoomInfor& room, BubbleStatus status, bool matched);
int GetPriceRoomCheckOut(const RoomInfor& room, BubbleStatus status);
// foodImage, followed by "-" and the level of each name of loadFoodByUpgrade.
std::string GetNameFoodCustom(const FoodInfor& food);
// image + "-" + the upgrade level of the configuration name.
std::string GetNameResourceByUpgrade(const std::string& image, const std::string& configName);
// Whole seconds drawn from the level's timing: [min, max), the bound itself when they are equal.
int GetTimeDelayCallNextOrder();
int GetTimeSleep();

}  // namespace GamePlay::APIManager
