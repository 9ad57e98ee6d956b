#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/floor/character_status.h"
#include "platform/core/math.h"
#include "platform/json/record.h"
#include "platform/templates/field_values.h"

namespace GamePlay {

// What a guest at the front of a queue does instead of showing its order.
struct CusOverrideData {
  bool hideOrder = false;                                // no bubble; `cusAnim` loops and the bubble counts as Happy
  CharacterStatus cusStatus = CharacterStatus::CheckIn;  // not read
  std::optional<std::string> cusAnim;
  bool creatMover = false;  // the first in line calls a vehicle that takes it away

  JSON_FIELDS_BEGIN(CusOverrideData)
  JSON_FIELD(hideOrder)
  JSON_FIELD(cusStatus)
  JSON_FIELD(cusAnim)
  JSON_FIELD(creatMover)
  JSON_FIELDS_END
};

// One step of a guest's visit, looked up by its code: where the guest
// queues, what its bubble shows, what the step pays and where it leaves.
struct FoodInfor {
  std::optional<std::string> nameCode;
  std::vector<int> listIdPostion;  // queue slots by position id: [0] the entry, the last the first in line
  bool flipXChar = false;
  int touchId = -1;
  engine::Vector2 offsetHand{0, 0};
  bool hideCusAfterOrder = false;
  std::optional<std::string> addCusToDic;  // the queue joined for this step
  std::optional<std::string> foodImage;    // empty: no bubble
  bool loadFromAtlas = false;
  std::optional<std::string> bonusPatience;     // upgrade configuration lengthening the happy phase
  std::vector<std::string> loadFoodByUpgrade;   // upgrade configurations whose levels suffix the image
  std::vector<std::string> priceFoodByUpgrade;  // upgrade configurations whose food prices add up
  CharacterStatus cusStatus = CharacterStatus::CheckIn;
  bool missOrderGoOut = false;
  std::optional<std::string> missOrderGoToOrder;
  int missOrderGoToId = -1;
  int doneOrderGoToId = -1;
  bool hideOrderIfNotFirst = false;
  bool overrideCusWhenMoveDone = false;
  std::optional<CusOverrideData> cusOverrideData;
  std::optional<std::string> note;  // authors' note

  JSON_FIELDS_BEGIN(FoodInfor)
  JSON_FIELD(nameCode)
  JSON_FIELD(listIdPostion)
  JSON_FIELD(flipXChar)
  JSON_FIELD(touchId)
  JSON_FIELD(offsetHand)
  JSON_FIELD(hideCusAfterOrder)
  JSON_FIELD(addCusToDic)
  JSON_FIELD(foodImage)
  JSON_FIELD(loadFromAtlas)
  JSON_FIELD(bonusPatience)
  JSON_FIELD(loadFoodByUpgrade)
  JSON_FIELD(priceFoodByUpgrade)
  JSON_FIELD(cusStatus)
  JSON_FIELD(missOrderGoOut)
  JSON_FIELD(missOrderGoToOrder)
  JSON_FIELD(missOrderGoToId)
  JSON_FIELD(doneOrderGoToId)
  JSON_FIELD(hideOrderIfNotFirst)
  JSON_FIELD(overrideCusWhenMoveDone)
  JSON_FIELD(cusOverrideData)
  JSON_FIELD(note)
  JSON_FIELDS_END
};

}  // namespace GamePlay
