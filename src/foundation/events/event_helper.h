#pragma once

#include "platform/engine/engine.h"

// Drives the bus's periodic clean-up (every 10 s of game time, on the first
// frame after the accumulated time has passed it) and drops the actions of
// destroyed watchers after every scene load.
class EventHelper : public engine::Component {
 public:
  float cleanupTimer() const { return _cleanupTimer; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void TryCleanUp();

  float _cleanupTimer = 0;
  int sceneLoadedToken_ = 0;
};
