/*
 * Holds one process-wide copy of the time-outs behind a mutex and hands out whole copies, so no
 * reader sees a half-written pair.
 */
#include "platform/net/http_settings.h"

#include <mutex>

namespace net {

namespace {
std::mutex gMutex;
HttpSettings gSettings;
}  // namespace

void SetHttpSettings(const HttpSettings& settings) {
  std::lock_guard<std::mutex> lock(gMutex);
  gSettings = settings;
}

HttpSettings GetHttpSettings() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gSettings;
}

}  // namespace net
