#pragma once

#include <optional>
#include <string>

#include "level/floor/bubble_status.h"
#include "level/floor/character_status.h"
#include "level/floor/room_infor.h"
#include "platform/json/record.h"

namespace GamePlay {

// A guest the in-level tutorial scripts: where it starts, in which room,
// status and queue, and how its first order is timed and begins.
struct CusStartInfor {
  RoomInfor roomInfor;
  int startIndex = -1;                              // -1: the floor's guest start
  CharacterStatus status = CharacterStatus::None;   // None: the first step's own
  int timeDelayCallOrder = -1;                      // -1: the usual delay before ordering
  BubbleStatus bubbleStatus = BubbleStatus::Happy;  // None: the order starts as usual
  std::optional<std::string> addCusToDic;

  JSON_FIELDS_BEGIN(CusStartInfor)
  JSON_FIELD(roomInfor)
  JSON_FIELD(startIndex)
  JSON_FIELD(status)
  JSON_FIELD(timeDelayCallOrder)
  JSON_FIELD(bubbleStatus)
  JSON_FIELD(addCusToDic)
  JSON_FIELDS_END
};

}  // namespace GamePlay
