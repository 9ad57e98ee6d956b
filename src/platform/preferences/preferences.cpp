/*
 * Holds the run's single store in a lazily filled slot; replacing or closing it destroys the old
 * one, so references from Current must not outlive that.
 */
#include "platform/preferences/preferences.h"

#include "platform/engine/run_static.h"
#include "platform/preferences/sqlite_preference_store.h"
#include "platform/resources/paths.h"

namespace engine {

namespace {
RunStatic<std::unique_ptr<PreferenceStore>>& Slot() {
  static RunStatic<std::unique_ptr<PreferenceStore>> slot{[] { return std::unique_ptr<PreferenceStore>(); }};
  return slot;
}
}  // namespace

PreferenceStore& Preferences::Current() {
  auto& store = Slot().get();
  // If Open throws, the slot stays empty and the next call tries again.
  if (!store) store = SqlitePreferenceStore::Open(Paths::PersistentDataPath());
  return *store;
}

void Preferences::Use(std::unique_ptr<PreferenceStore> store) { Slot().get() = std::move(store); }

void Preferences::Close() { Slot().get().reset(); }

}  // namespace engine
