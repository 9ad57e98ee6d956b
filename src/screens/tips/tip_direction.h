/*
 * Names the four directions a tip's text can move in and pairs one with a message in a JSON
 * record, with Up as the default.
 */
#pragma once

#include <string>

#include "platform/json/enum_names.h"
#include "platform/json/record.h"

enum class TipDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

JSON_ENUM_NAMES(TipDirection, "Up", "Down", "Left", "Right")

// Describes a tip; nothing takes it yet.
struct TipData {
  TipDirection direction = TipDirection::Up;
  std::string msg;

  JSON_FIELDS_BEGIN(TipData)
  JSON_FIELD(direction)
  JSON_FIELD(msg)
  JSON_FIELDS_END
};
