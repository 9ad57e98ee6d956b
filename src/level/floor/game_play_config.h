#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/floor/food_infor.h"
#include "level/floor/room_infor.h"
#include "level/floor/step_define.h"
#include "platform/json/record.h"

namespace GamePlay {

// The order vocabulary of a hotel floor, authored in its template: the
// rooms, the step positions the level's order templates index, and the
// step records looked up by code.
class GamePlayConfig : public SingletonOnce<GamePlayConfig> {
 public:
  std::vector<RoomInfor> listRoom;
  std::vector<StepDefine> stepDefine;
  std::vector<FoodInfor> listFoodInfor;

  JSON_FIELDS_BEGIN(GamePlayConfig)
  JSON_FIELD(listRoom)
  JSON_FIELD(stepDefine)
  JSON_FIELD(listFoodInfor)
  JSON_FIELDS_END

  // The first step record with that code, or nothing.
  const FoodInfor* GetFoodInforByNameCode(const std::string& nameCode) const;
  // The matching step code of the first room of that name, or "".
  std::string GetRoomNameCodeOrder(const std::string& roomName) const;
};

}  // namespace GamePlay
