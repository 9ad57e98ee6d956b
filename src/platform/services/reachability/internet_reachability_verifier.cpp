/*
 * Holds a status and calls its listeners when a different value is set. Adding a listener returns
 * a token, counted up from 1, and removal takes that token.
 */
#include "platform/services/reachability/internet_reachability_verifier.h"

#include <algorithm>

namespace services {

void InternetReachabilityVerifier::SetStatus(Status status) {
  if (status == status_) return;
  status_ = status;
  // Because this is a copy, a listener removed by another during the round is still called in it.
  auto listeners = listeners_;  // a listener may remove itself
  for (auto& [token, listener] : listeners)
    if (listener) listener(status);
}

int InternetReachabilityVerifier::AddStatusChangedListener(Listener listener) {
  int token = nextToken_++;
  listeners_.emplace_back(token, std::move(listener));
  return token;
}

void InternetReachabilityVerifier::RemoveStatusChangedListener(int token) {
  // An unknown token removes nothing.
  std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

const char* StatusName(InternetReachabilityVerifier::Status status) {
  using S = InternetReachabilityVerifier::Status;
  switch (status) {
    case S::Offline:
      return "Offline";
    case S::PendingVerification:
      return "PendingVerification";
    case S::Error:
      return "Error";
    case S::Mismatch:
      return "Mismatch";
    case S::NetVerified:
      return "NetVerified";
  }
  // Reached only by a value outside the enum.
  return "";
}

}  // namespace services
