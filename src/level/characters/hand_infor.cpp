/*
 * Keeps what a hand holds and draws it: Take stores the step and loads its picture, RevokeHand
 * marks the hand free and hides it.
 */
#include "level/characters/hand_infor.h"

#include "level/rules/api_manager_prices.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("HandInfor", GamePlay::HandInfor);

namespace GamePlay {

void HandInfor::Take(const FoodInfor& food) {
  isTake = true;
  currentFood = food;
  itemName = food.nameCode.value_or("");
  LoadImgHand();
}

// currentFood is kept, so isTake tells whether the hand is free, not currentFood. Take does not
// switch the object back on.
void HandInfor::RevokeHand() {
  isTake = false;
  itemName.clear();
  gameObject()->SetActive(false);
}

void HandInfor::LoadImgHand() {
  engine::Image* picture = imgHand.get();
  if (!picture || !currentFood) return;
  const std::string name = APIManager::GetNameFoodCustom(*currentFood);
  ResourceManager* resources = ResourceManager::Instance();
  picture->sprite = currentFood->loadFromAtlas ? resources->GetSpriteGameplay(name) : resources->GetSpriteUpgrade(name);
}

}  // namespace GamePlay
