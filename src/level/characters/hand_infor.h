#pragma once

#include <optional>
#include <string>

#include "level/floor/food_infor.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/enum_names.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"

namespace GamePlay {

enum class HandType { Left = 0, Right = 1 };

// One hand of the main character and the item it holds (its step code).
class HandInfor : public engine::Component {
 public:
  HandType handType = HandType::Left;
  engine::Ref<engine::Image> imgHand;
  std::string itemName;  // "" when free
  bool isTake = false;
  std::optional<FoodInfor> currentFood;  // the last item held

  JSON_FIELDS_BEGIN(HandInfor)
  JSON_FIELD(handType)
  JSON_FIELD(imgHand)
  JSON_FIELDS_END

  void Take(const FoodInfor& food);
  // Frees the hand and hides it; the last item is still named.
  void RevokeHand();
  void LoadImgHand();
};

}  // namespace GamePlay

JSON_ENUM_NAMES(GamePlay::HandType, "Left", "Right")
