#pragma once

#include <string>

#include "foundation/tables/time_config.h"
#include "foundation/tables/unlock_data.h"
#include "platform/json/ordered_map.h"
#include "platform/json/record.h"

// The general gameplay tuning ("GamePlayData/General/GeneralData"): win
// bonuses, the unlocks of likes, smiles and match keys, the level timing sets
// by name and the order bubble colours (hex RRGGBB). A new record holds the
// values below until the file is read.
struct GeneralData {
  float speedCus = 4.0f;  // not read
  int maxCacheCharPosition = 4;
  int coinLvMissKey = 25;
  int coinLvTrash = 25;
  int coinLvMissOrder = 25;
  int coinLike = 2;
  int coinSmile = 4;
  int coinMatchKey = 4;
  UnlockData unlockLike;
  UnlockData unlockSmile;
  UnlockData unlockMatchKey;
  json::OrderedMap<std::string, TimeConfig> configType;  // keyed by a level's time_config
  std::string colorBgHappy = "61c920";
  std::string colorFillHappy = "aaf979";
  std::string colorBgSad = "f3c90c";
  std::string colorFillSad = "fffd79";
  std::string colorBgAngry = "e2553d";
  std::string colorFillAngry = "eb8d7d";
  std::string colorBgOut = "828da2";
  std::string colorFillOut = "f3c90c";

  JSON_FIELDS_BEGIN(GeneralData)
  JSON_FIELD(speedCus)
  JSON_FIELD(maxCacheCharPosition)
  JSON_FIELD(coinLvMissKey)
  JSON_FIELD(coinLvTrash)
  JSON_FIELD(coinLvMissOrder)
  JSON_FIELD(coinLike)
  JSON_FIELD(coinSmile)
  JSON_FIELD(coinMatchKey)
  JSON_FIELD(unlockLike)
  JSON_FIELD(unlockSmile)
  JSON_FIELD(unlockMatchKey)
  JSON_FIELD(configType)
  JSON_FIELD(colorBgHappy)
  JSON_FIELD(colorFillHappy)
  JSON_FIELD(colorBgSad)
  JSON_FIELD(colorFillSad)
  JSON_FIELD(colorBgAngry)
  JSON_FIELD(colorFillAngry)
  JSON_FIELD(colorBgOut)
  JSON_FIELD(colorFillOut)
  JSON_FIELDS_END
};
