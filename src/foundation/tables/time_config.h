#pragma once

#include <optional>

#include "platform/json/record.h"

// The patience phases of an order bubble, in seconds.
struct TimeOrder {
  float timeHappy = 0;
  float timeSad = 0;
  float timeAngry = 0;
  float timeOut = 0;

  JSON_FIELDS_BEGIN(TimeOrder)
  JSON_FIELD(timeHappy)
  JSON_FIELD(timeSad)
  JSON_FIELD(timeAngry)
  JSON_FIELD(timeOut)
  JSON_FIELDS_END
};

// One timing set of levels. Each interval is drawn in whole seconds from the
// lower bound up to, not including, the upper one; equal bounds give that value.
struct TimeConfig {
  int timeInitCusMin = 2;  // guest arrival interval
  int timeInitCusMax = 2;
  int minTimeCallNextOrder = 1;  // pause before a guest's next order
  int maxTimeCallNextOrder = 3;
  int timeCusSleepMin = 1;  // a guest's time in the room
  int timeCusSleepMax = 3;
  std::optional<TimeOrder> timeOrderRoom;  // room orders
  std::optional<TimeOrder> timeOrderFood;  // food and service orders

  JSON_FIELDS_BEGIN(TimeConfig)
  JSON_FIELD(timeInitCusMin)
  JSON_FIELD(timeInitCusMax)
  JSON_FIELD(minTimeCallNextOrder)
  JSON_FIELD(maxTimeCallNextOrder)
  JSON_FIELD(timeCusSleepMin)
  JSON_FIELD(timeCusSleepMax)
  JSON_FIELD(timeOrderRoom)
  JSON_FIELD(timeOrderFood)
  JSON_FIELDS_END
};
