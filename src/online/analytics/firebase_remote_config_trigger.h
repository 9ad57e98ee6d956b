#pragma once

#include <memory>

#include "online/analytics/firebase_flags.h"
#include "platform/engine/component.h"

// Carries the fetch outcome of one set-up attempt from the worker thread to
// the main thread: each frame it hands a raised flag to the facade on the
// same object.
class FirebaseRemoteConfigTrigger : public engine::Component {
 public:
  const std::shared_ptr<FetchResultFlags>& flags() const { return flags_; }

 protected:
  void Update() override;

 private:
  std::shared_ptr<FetchResultFlags> flags_ = std::make_shared<FetchResultFlags>();
};

// Holds the flag of a successful set-up.
class FirebaseInitTrigger : public engine::Component {
 public:
  const std::shared_ptr<InitFinishFlag>& flag() const { return flag_; }

 private:
  std::shared_ptr<InitFinishFlag> flag_ = std::make_shared<InitFinishFlag>();
};
