#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

namespace services {

// The verifier of a scene: it tells whether a real connection to the internet
// was confirmed. On this machine nothing probes the internet, so it stays
// pending until a host or test sets its status.
class InternetReachabilityVerifier : public engine::Component {
 public:
  enum class Status { Offline, PendingVerification, Error, Mismatch, NetVerified };
  using Listener = std::function<void(Status)>;

  Status status() const { return status_; }
  // Listeners hear every change of status.
  void SetStatus(Status status);
  int AddStatusChangedListener(Listener listener);
  void RemoveStatusChangedListener(int token);

 private:
  Status status_ = Status::PendingVerification;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextToken_ = 1;
};

const char* StatusName(InternetReachabilityVerifier::Status status);

}  // namespace services
