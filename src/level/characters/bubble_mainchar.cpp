/*
 * Shows a thought bubble by setting its picture first and then popping it in. ShowBubbleFood takes
 * the sprite from a food record, the other shows pass a fixed name through ShowCommon, and both
 * ways end in PopIn. Hide only deactivates the object, so the last sprite stays and Picture still
 * names it.
 */
#include "level/characters/bubble_mainchar.h"

#include "level/effects/touch_helper.h"
#include "level/rules/api_manager_prices.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/audio/audio_manager.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("BubbleMainchar", GamePlay::BubbleMainchar);

namespace GamePlay {

void BubbleMainchar::PopIn() {
  // The scale is zeroed before activation so that the bubble does not flash at full size; the
  // InOutBack ease then swings slightly past 1 before it settles.
  transform()->set_localScale({0, 0, 1});
  gameObject()->SetActive(true);
  engine::Tweens::Scale(gameObject(), {1, 1, 1}, 0.3).SetEase(engine::Ease::InOutBack);
}

void BubbleMainchar::ShowBubbleFood(const FoodInfor* food) {
  if (food)
    if (engine::Image* picture = imgFood.get()) {
      const std::string name = APIManager::GetNameFoodCustom(*food);
      ResourceManager* resources = ResourceManager::Instance();
      picture->sprite = food->loadFromAtlas ? resources->GetSpriteGameplay(name) : resources->GetSpriteUpgrade(name);
    }
  PopIn();
  // A touchId of -1 means the item has no hint. The hint does not depend on the picture, so it
  // appears even without an image.
  if (food && food->touchId != -1)
    if (TouchHelper* hints = TouchHelper::Instance()) hints->ShowTouchId(food->touchId);
}

void BubbleMainchar::ShowCommon(const char* sprite) {
  if (engine::Image* picture = imgFood.get()) picture->sprite = ResourceManager::Instance()->GetSpriteCommon(sprite);
  PopIn();
}

void BubbleMainchar::ShowBubbleHand() { ShowCommon("icon-hand-full"); }
void BubbleMainchar::ShowBubbleMachine() { ShowCommon("icon-machine"); }

void BubbleMainchar::ShowBubbleDontHaveRoom() {
  ShowCommon("room-full");
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("No_Room");
}

void BubbleMainchar::Hide() { gameObject()->SetActive(false); }

bool BubbleMainchar::IsShowing() const { return gameObject()->activeSelf(); }

std::string BubbleMainchar::Picture() const {
  const engine::Image* picture = imgFood.get();
  return picture && picture->sprite ? picture->sprite->name : "";
}

}  // namespace GamePlay
