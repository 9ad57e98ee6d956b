#pragma once

#include "foundation/events/app_events.h"
#include "foundation/singleton/singleton_persistent.h"

// Moves the game to the newest playable hotel after the server's progress
// replaced the local one, or after a logout.
class GameEventManager : public SingletonPersistent<GameEventManager> {
 public:
  void OnServerChooseDataEvent(const ServerChooseDataEvent& e);
  void OnServerLogoutEvent(const ServerLogoutEvent& e);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void ReloadHotel();
};
