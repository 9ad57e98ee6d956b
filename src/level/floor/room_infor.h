#pragma once

#include <optional>
#include <string>

#include "platform/json/record.h"

namespace GamePlay {

// A room of the floor; a guest holds a copy of the room it was given.
struct RoomInfor {
  std::optional<std::string> roomName;       // the room item's name, also its upgrade configuration name
  std::optional<std::string> nameCodeOrder;  // the step code this room matches (a match key)
  int roomPositionId = -1;                   // -1: no room

  JSON_FIELDS_BEGIN(RoomInfor)
  JSON_FIELD(roomName)
  JSON_FIELD(nameCodeOrder)
  JSON_FIELD(roomPositionId)
  JSON_FIELDS_END
};

}  // namespace GamePlay
