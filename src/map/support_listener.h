#pragma once

#include "foundation/events/app_events.h"
#include "foundation/singleton/singleton_persistent.h"

// Kept for the whole run from the start scene on: feeds bought or claimed
// upgrades to the achievements' upgrade count, and resets the upgrade
// suggestion's loss counter when the progress was replaced or logged out.
class SupportListener : public SingletonPersistent<SupportListener> {
 public:
  void OnUpgradeChange(const UpgradeItemEvent& e);
  void ServerChooseDataEvent(const ::ServerChooseDataEvent& e);
  void OnLogoutEvent(const ServerLogoutEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
