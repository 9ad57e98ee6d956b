#pragma once

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/entity.h"
#include "platform/services/reachability/internet_reachability_verifier.h"

// The reachability test used before every network feature: a connection the
// scene's verifier confirmed, else any network the operating system reports.
class InternetManager : public SingletonPersistent<InternetManager> {
 public:
  // The verifier of the scene; looked up when the manager wakes if not set.
  static inline engine::Ref<services::InternetReachabilityVerifier> internetReachabilityVerifier;

  bool HasInternet() const;
  bool isNetVerified() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int listenerToken_ = 0;
};
