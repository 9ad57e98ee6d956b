#pragma once

#include <memory>

#include "platform/preferences/preference_store.h"

namespace engine {

// The preference store of the run. The game opens the durable store in the
// persistent data folder at start-up (or at the first use); tests install a
// store of their own, usually a MemoryPreferenceStore. Each run of the engine
// starts without one.
class Preferences {
 public:
  // The store of this run; without one installed, the durable store in
  // Paths::PersistentDataPath() is opened (its errors reach the caller).
  static PreferenceStore& Current();
  static void Use(std::unique_ptr<PreferenceStore> store);
  // Closes the store of this run (the next use opens the durable one).
  static void Close();
};

}  // namespace engine
