/*
 * Switches the badge between its countdown and available views, turning one off whenever it turns
 * the other on, and writes the timer text; a reference that resolves to nothing is skipped.
 */
#include "map/navi/navi_reward_item.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(NaviRewardItem);
ENGINE_REGISTER_COMPONENT(NaviComingSoonItem);

void NaviRewardItem::OnCountDown() {
  if (engine::Object* o = countDown.get()) o->SetActive(true);
  if (engine::Object* o = available.get()) o->SetActive(false);
}

void NaviRewardItem::OnAvailable() {
  if (engine::Object* o = countDown.get()) o->SetActive(false);
  if (engine::Object* o = available.get()) o->SetActive(true);
}

void NaviRewardItem::SetTimer(const std::string& text) {
  if (engine::Text* t = txtTimer.get()) t->text = text;
}
