#pragma once

#include <atomic>

#include "platform/services/analytics/analytics_service.h"

// The state that the service's worker thread writes and the main thread
// reads. Each block is shared by ownership between the facade or its trigger
// components and every set-up attempt's completions, so a completion that
// arrives after the components are gone writes into state that still exists
// and touches nothing else. Flags are published with release stores and read
// with acquire loads.

// The facade's readiness, for the whole run.
struct FirebaseServiceState {
  std::atomic<bool> firebaseInitialized{false};  // raised once, after the handle was taken
  std::atomic<bool> firebaseIniting{false};
  std::atomic<services::DependencyStatus> dependencyStatus{services::DependencyStatus::UnavailableOther};
  std::atomic<services::AnalyticsAppHandle> appInstance{0};
};

// The outcome of one attempt's fetch, read each frame by the trigger.
struct FetchResultFlags {
  std::atomic<bool> isFetchedData{false};       // fetched and activated, or the service cannot be set up
  std::atomic<bool> isFetchedDataError{false};  // the fetch failed or is still pending
};

// Raised when a set-up succeeded; nothing reads it.
struct InitFinishFlag {
  std::atomic<bool> isMyFirebaseInitFinish{false};
};
