#pragma once

#include "platform/json/enum_names.h"

namespace GamePlay {

// The status of a floor item; in practice of a room.
enum class ItemStatus { Owner = 0, Free = 1, Working = 2, None = 3, CheckIn = 4, CheckOut = 5, Dirty = 6, Order = 7 };

// Which character an item or a rule is for.
enum class TargetItem { MainChar = 0, Customer = 1, Receptionist = 2, None = 3 };

}  // namespace GamePlay

JSON_ENUM_NAMES(GamePlay::ItemStatus, "Owner", "Free", "Working", "None", "CheckIn", "CheckOut", "Dirty", "Order")
JSON_ENUM_NAMES(GamePlay::TargetItem, "MainChar", "Customer", "Receptionist", "None")
