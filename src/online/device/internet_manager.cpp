/*
 * Answers whether the device is online, and logs status changes of the scene's verifier. A
 * verified connection settles the question; otherwise the operating system's report decides.
 */
#include "online/device/internet_manager.h"

#include <exception>
#include <string>

#include "foundation/utils/debug_utils.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(InternetManager);

bool InternetManager::isNetVerified() const {
  auto* verifier = internetReachabilityVerifier.get();
  return verifier && verifier->status() == services::InternetReachabilityVerifier::Status::NetVerified;
}

bool InternetManager::HasInternet() const {
  if (isNetVerified()) return true;
  try {
    // Any state other than NotReachable counts as online, even if unverified. A failing query
    // counts as offline.
    return services::Reachability()->Reachability() != services::NetworkReachability::NotReachable;
  } catch (const std::exception&) {
    return false;
  }
}

void InternetManager::Awake() {
  SingletonPersistent<InternetManager>::Awake();
  // A duplicate that is not the singleton instance must not add a second listener.
  if (instance.get() != this) return;
  if (!internetReachabilityVerifier)
    internetReachabilityVerifier = engine::FindObjectOfType<services::InternetReachabilityVerifier>();
  auto* verifier = internetReachabilityVerifier.get();
  if (!verifier) {
    engine::Log::Error("InternetManager: no reachability verifier in the scene; the system's report alone is used");
    return;
  }
  // The listener captures nothing, so it does not depend on this object's lifetime.
  listenerToken_ = verifier->AddStatusChangedListener([](services::InternetReachabilityVerifier::Status status) {
    DebugUtils::LogError(std::string("netStatusChanged : ") + services::StatusName(status));
  });
}

void InternetManager::OnDestroy() {
  // Token 0 means that no listener was added.
  if (auto* verifier = internetReachabilityVerifier.get(); verifier && listenerToken_)
    verifier->RemoveStatusChangedListener(listenerToken_);
  listenerToken_ = 0;
}
