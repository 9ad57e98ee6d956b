#pragma once

#include <string>

#include "foundation/singleton/singleton_persistent.h"

// Registration with the push-notification service. The device's push token
// and push user id are kept in the preference store, from where the login
// sends them to the game server. Incoming pushes are only logged.
class OneSignalController : public SingletonPersistent<OneSignalController> {
 public:
  static const std::string ONE_SIGNAL_APP_ID;
  static const std::string GOOGLE_PROJECT_ID;

 protected:
  void Start() override;
};
