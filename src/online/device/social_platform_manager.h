#pragma once

#include "foundation/singleton/singleton_persistent.h"
#include "online/device/facebook_manager.h"

// Holds the social-login wrapper and initialises the provider when it starts.
class SocialPlatformManager : public SingletonPersistent<SocialPlatformManager> {
 public:
  FacebookManager facebookManager;

 protected:
  void Start() override { facebookManager.Init(); }
};

// A marker component of the social-login screen; it has no behaviour.
class FaceBookLoginEvent : public engine::Component {};
