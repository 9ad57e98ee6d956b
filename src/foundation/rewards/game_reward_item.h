#pragma once

#include <string>

#include "foundation/rewards/reward_type.h"
#include "platform/json/record.h"

// One reward: a kind and an amount. Tables, mails, the reward code and the
// reward views pass it around; keys absent from a text leave 0.
class GameRewardItem {
 public:
  RewardType type = RewardType::Coin;
  int number = 0;     // coins, gems, booster units, or seconds of unlimited lives
  int percent = 0;    // carried, never read
  int time = 0;       // carried, never read
  int region_id = 0;  // carried, never read
  int hotel_id = 0;   // hotel of a coin reward; -1 = the newest unlocked hotel when added

  GameRewardItem() = default;
  GameRewardItem(RewardType _type, int _number, int _percent, int _time)
      : type(_type), number(_number), percent(_percent), time(_time) {}

  // A field-by-field copy (screens double a copy's amount, not the original's).
  GameRewardItem Clone() const { return *this; }
  // The common-atlas sprite of the reward box, the reward list and the flying
  // rewards; "" for an unknown kind. A coin reward's name is also logged.
  std::string GetIconName() const;

  JSON_FIELDS_BEGIN(GameRewardItem)
  JSON_FIELD(type)
  JSON_FIELD(number)
  JSON_FIELD(percent)
  JSON_FIELD(time)
  JSON_FIELD(region_id)
  JSON_FIELD(hotel_id)
  JSON_FIELDS_END
};
