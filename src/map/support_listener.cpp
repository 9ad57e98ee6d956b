/*
 * Passes upgrade, data-choice and logout events on to the achievement and upgrade managers while
 * the component is enabled, keeping no state itself.
 */
#include "map/support_listener.h"

#include "foundation/events/event_manager.h"
#include "map/achievements/achievement_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(SupportListener);

void SupportListener::OnEnable() {
  EventManager::Subscribe(this, &SupportListener::OnUpgradeChange);
  EventManager::Subscribe(this, &SupportListener::ServerChooseDataEvent);
  EventManager::Subscribe(this, &SupportListener::OnLogoutEvent);
}

// Must mirror OnEnable; a subscription left out here would outlast the disabled state.
void SupportListener::OnDisable() {
  EventManager::Unsubscribe(this, &SupportListener::OnUpgradeChange);
  EventManager::Unsubscribe(this, &SupportListener::ServerChooseDataEvent);
  EventManager::Unsubscribe(this, &SupportListener::OnLogoutEvent);
}

void SupportListener::OnUpgradeChange(const UpgradeItemEvent& e) { AchievementManager::CheckUpgradeByHotel(e.hotelId); }

// The leading :: is needed because this method's name hides the event type inside the class.
// Choosing the local data leaves the loss counter alone.
void SupportListener::ServerChooseDataEvent(const ::ServerChooseDataEvent& e) {
  if (!e.chooseLocal) UpgradeManager::ResetCountLose();
}

void SupportListener::OnLogoutEvent(const ServerLogoutEvent&) { UpgradeManager::ResetCountLose(); }
