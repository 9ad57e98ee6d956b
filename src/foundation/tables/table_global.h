#pragma once

#include "platform/json/record.h"

// The global rules table ("table_global.json"). Only the fields in use so far
// are declared; absent keys keep the constructor's values.
struct TableGlobal {
  int heartMax = 5;  // life cap, and the life count of a new player

  JSON_FIELDS_BEGIN(TableGlobal)
  JSON_FIELD(heartMax)
  JSON_FIELDS_END
};
