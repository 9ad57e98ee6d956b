#pragma once

#include "level/floor/food_infor.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"

namespace GamePlay {

// The thought bubble over a staff member: what is missing when an action
// cannot be done. Every show pops it in.
class BubbleMainchar : public engine::Component {
 public:
  engine::Ref<engine::Image> imgFood;

  JSON_FIELDS_BEGIN(BubbleMainchar)
  JSON_FIELD(imgFood)
  JSON_FIELDS_END

  // The item's picture (and its touch hint); without a record the previous picture.
  void ShowBubbleFood(const FoodInfor* food);
  void ShowBubbleHand();
  void ShowBubbleMachine();
  void ShowBubbleDontHaveRoom();
  void Hide();
  bool IsShowing() const;
  // The sprite shown now, "" when none.
  std::string Picture() const;

 private:
  void PopIn();
  void ShowCommon(const char* sprite);
};

}  // namespace GamePlay
