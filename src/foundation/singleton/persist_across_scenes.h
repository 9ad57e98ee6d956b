#pragma once

#include "platform/engine/engine.h"

namespace GamePlay {

// Keeps its object alive across scene loads; the scenes place it on the
// objects that must outlive them.
class PersistAcrossScenes : public engine::Component {
 protected:
  void OnEnable() override { engine::DontDestroyOnLoad(gameObject()); }
};

}  // namespace GamePlay
