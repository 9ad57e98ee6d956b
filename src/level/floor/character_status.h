#pragma once

#include "platform/json/enum_names.h"

namespace GamePlay {

// A guest's status is its current step's; a staff member is Free or Working.
enum class CharacterStatus {
  CheckIn = 0,
  MissOrder = 1,
  CheckOut = 2,
  Working = 3,
  OrderDone = 4,
  InRoom = 5,
  Free = 6,
  DoneServeAll = 7,
  None = 8,
  Order = 9,
  Waitting = 10,
};

}  // namespace GamePlay

JSON_ENUM_NAMES(GamePlay::CharacterStatus, "CheckIn", "MissOrder", "CheckOut", "Working", "OrderDone", "InRoom", "Free",
                "DoneServeAll", "None", "Order", "Waitting")
