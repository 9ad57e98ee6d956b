#pragma once

#include "platform/json/record.h"

// One hotel's forced state from a server mail. Only `id`, `unlock_state`,
// `level` and `coin` are applied; -1 leaves a value as it is.
struct HotelEmailData {
  int id = 0;
  int level = 0;
  int coin = 0;
  int total_stars = 0;
  int lvl_stage = 0;
  int unlock_state = 0;
  int key = 0;

  JSON_FIELDS_BEGIN(HotelEmailData)
  JSON_FIELD(id)
  JSON_FIELD(level)
  JSON_FIELD(coin)
  JSON_FIELD(total_stars)
  JSON_FIELD(lvl_stage)
  JSON_FIELD(unlock_state)
  JSON_FIELD(key)
  JSON_FIELDS_END
};
