#pragma once

#include "platform/json/record.h"

// The player's progress in one achievement.
struct AchievementModel {
  int id = 0;
  int score = 0;
  int cls = 0;  // steps claimed

  JSON_FIELDS_BEGIN(AchievementModel)
  JSON_FIELD(id)
  JSON_FIELD(score)
  JSON_FIELD(cls)
  JSON_FIELDS_END
};
