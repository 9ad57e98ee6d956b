#pragma once

#include "foundation/singleton/singleton_persistent.h"

// The game-server client. Minimal until the login and sync land: the
// start-up's login entry exists and only notes its calls.
class APIServerManager : public SingletonPersistent<APIServerManager> {
 public:
  // False keeps the run away from the server.
  bool enable = true;

  // Starts the login and returns at once; its outcome comes later as a
  // ServerLoginEvent. Not built yet: it counts the calls.
  void DoLogin();

  int loginCalls = 0;
};
