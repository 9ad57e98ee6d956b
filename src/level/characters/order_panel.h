#pragma once

#include <optional>

#include "foundation/tables/time_config.h"
#include "level/floor/bubble_status.h"
#include "level/floor/food_infor.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace GamePlay {

class CustomerController;

// A guest's order bubble: the ordered item and a patience bar that fills
// once per mood, Happy (with the upgrade's bonus), Sad, Angry (blinking
// from 0.4), after which the order expires and the guest misses it. Small
// (without the item) while someone ahead in the queue shows an order.
class OrderPanel : public engine::Component {
 public:
  engine::Ref<engine::Image> imgProcess;  // the patience bar (fill 0 to 1)
  engine::Ref<engine::Image> imgBg;
  engine::Ref<engine::Image> imgFood;
  std::optional<FoodInfor> foodInfor;  // the step being ordered
  TimeOrder timer;
  engine::Ref<CustomerController> owner;
  engine::Tween tweenHappy;
  engine::Tween tweenSad;
  engine::Tween tweenAngry;
  BubbleStatus status = BubbleStatus::Happy;

  JSON_FIELDS_BEGIN(OrderPanel)
  JSON_FIELD(imgProcess)
  JSON_FIELD(imgBg)
  JSON_FIELD(imgFood)
  JSON_FIELD(owner)
  JSON_FIELDS_END

  // Starts the patience at Happy (or where the tutorial says) and pops in.
  void ShowOrder(const FoodInfor& food, bool showBubbleSmall);
  void LoadImgFood();
  void ShowUISmall();
  void ShowUINormal();
  // Normal when the owner stands right behind the removed place, else small.
  void CheckShowUiBubbleByCusRemove(int indexInDic, int indexCusRemove);
  // Waiting without a bubble: the mood counts as Happy.
  void WaittingShowOrder();
  void WaittingShowOrderWithAnim(const std::string& anim);
  void SetAnimCusByOrderStatus();
  void PauseTween();
  void UnPauseTween();
  void TweenKill();
  void HideUI();
  // Only while showing: hides and moves the owner on.
  void HideOrder();
  // What the owner does after an order was served or missed.
  void HandleNextAction(bool orderDone);
  void RefreshOrder();
  // The Rocket booster: a showing order starts again at Happy.
  void OnUsingRocket();

  bool IsShowing() const;
  // The bar's current fill, 0 without a bar.
  float Fill() const;
  // The patience phases of the order in play: Happy's length includes the bonus.
  float HappyLength() const;

 private:
  TimeOrder GetTimer() const;
  void SetOrderHappy();
  void SetOrderSad();
  void SetOrderAngry();
  void StartFill(engine::Tween& slot, float length, std::function<void()> then);
  void SetColors(const std::string& bg, const std::string& fill);
  void PopIn(float scale, bool showFood);
  void HoldForTutorial(engine::Tween& fill);
};

}  // namespace GamePlay
