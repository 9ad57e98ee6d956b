#pragma once

#include "foundation/singleton/singleton_once.h"
#include "level/floor/food_infor.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace GamePlay {

// The two hand buttons of the level's interface: each shows what that hand
// of the main character holds; a tap throws the item away.
class HandUiController : public SingletonOnce<HandUiController> {
 public:
  engine::Ref<engine::Button> btnHandLeft;
  engine::Ref<engine::Button> btnHandRight;
  engine::Ref<engine::Image> imgFoodLeft;
  engine::Ref<engine::Image> imgFoodRight;
  bool initEvent = false;

  JSON_FIELDS_BEGIN(HandUiController)
  JSON_FIELD(btnHandLeft)
  JSON_FIELD(btnHandRight)
  JSON_FIELD(imgFoodLeft)
  JSON_FIELD(imgFoodRight)
  JSON_FIELDS_END

  // Index 0 the left button, 1 the right.
  void LoadFoodToHand(int index, const FoodInfor& food);
  void HideHandLeft();
  void HideHandRight();
  void HideAllHand();
  // The right hand's item is thrown away, as by its button.
  void OnClickBtnHandRight() { OnTapHand(1); }

 protected:
  void OnEnable() override;

 private:
  void OnTapHand(int index);
};

}  // namespace GamePlay
