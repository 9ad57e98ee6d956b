/*
 * Ties an item's level notices to its enabled time: OnDisable removes the same object and method
 * pairs that OnEnable added, so the two lists must change together.
 */
#include "level/items/interact_item_base.h"

#include "level/game_play_manager.h"

namespace GamePlay {

void InteractItemBase::OnEnable() {
  InitEventButton();
  GamePlayManager::onGamePause->Add(engine::Action<>(this, &InteractItemBase::OnPauseGame));
  GamePlayManager::onUnPause->Add(engine::Action<>(this, &InteractItemBase::OnUnPause));
  GamePlayManager::onResetLevel->Add(engine::Action<>(this, &InteractItemBase::OnResetLevel));
}

void InteractItemBase::OnDisable() {
  GamePlayManager::onGamePause->Remove(engine::Action<>(this, &InteractItemBase::OnPauseGame));
  GamePlayManager::onUnPause->Remove(engine::Action<>(this, &InteractItemBase::OnUnPause));
  GamePlayManager::onResetLevel->Remove(engine::Action<>(this, &InteractItemBase::OnResetLevel));
}

void InteractItemBase::InitEventButton() {
  TouchArea* area = touchArea.get();
  // Without a touch area the flag stays false, so a later enable tries again; once bound,
  // re-enabling adds no second listener.
  if (isInitEvent || !area) return;
  area->actionPointerDown.AddListener(engine::Action<>(this, &InteractItemBase::OnTouchButton));
  isInitEvent = true;
}

}  // namespace GamePlay
