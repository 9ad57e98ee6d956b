#include "online/api/api_server_manager.h"

#include "foundation/utils/log_manager.h"

void APIServerManager::DoLogin() {
  if (!enable) return;
  ++loginCalls;
  LogManager::Log("DoLogin: the server login is not built yet");
}
