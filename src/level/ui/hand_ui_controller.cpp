/*
 * Drives the two hand buttons. LoadFoodToHand shows the button and picture for a hand, and a tap
 * goes through OnTapHand, which removes the item from the player and hides the button again. Both
 * buttons start hidden whenever the component is enabled.
 */
#include "level/ui/hand_ui_controller.h"

#include "level/characters/player_controller.h"
#include "level/game_play_manager.h"
#include "level/rules/api_manager_prices.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("HandUiController", GamePlay::HandUiController);

namespace GamePlay {

void HandUiController::OnEnable() {
  // Enabling can happen more than once, while listeners add up: without this flag one tap would
  // run OnTapHand several times.
  if (!initEvent) {
    engine::Ref<HandUiController> self(this);
    if (engine::Button* left = btnHandLeft.get())
      left->onClick.AddListener(std::function<void()>([self] {
        // The listener holds a Ref, not a bare pointer, so a tap after the controller is gone
        // finds null and does nothing.
        if (HandUiController* ui = self.get()) ui->OnTapHand(0);
      }));
    if (engine::Button* right = btnHandRight.get())
      right->onClick.AddListener(std::function<void()>([self] {
        if (HandUiController* ui = self.get()) ui->OnTapHand(1);
      }));
    initEvent = true;
  }
  HideAllHand();
}

void HandUiController::OnTapHand(int index) {
  // Once the level has a result, a tap neither removes the item nor hides its button.
  if (GamePlayManager::HasGameResult()) return;
  if (PlayerController* player = PlayerController::Instance()) player->RemoveHand(index);
  if (index == 0)
    HideHandLeft();
  else
    HideHandRight();
}

void HandUiController::LoadFoodToHand(int index, const FoodInfor& food) {
  // Without this check, any index but 0 would fall through to the right hand in the choices below.
  if (index != 0 && index != 1) return;
  engine::Button* button = (index == 0 ? btnHandLeft : btnHandRight).get();
  engine::Image* picture = (index == 0 ? imgFoodLeft : imgFoodRight).get();
  if (button) button->gameObject()->SetActive(true);
  if (!picture) return;
  const std::string name = APIManager::GetNameFoodCustom(food);
  ResourceManager* resources = ResourceManager::Instance();
  // The item's own flag picks which of the two sprite lookups receives the name.
  picture->sprite = food.loadFromAtlas ? resources->GetSpriteGameplay(name) : resources->GetSpriteUpgrade(name);
}

void HandUiController::HideHandLeft() {
  if (engine::Button* left = btnHandLeft.get()) left->gameObject()->SetActive(false);
}

void HandUiController::HideHandRight() {
  if (engine::Button* right = btnHandRight.get()) right->gameObject()->SetActive(false);
}

void HandUiController::HideAllHand() {
  HideHandLeft();
  HideHandRight();
}

}  // namespace GamePlay
