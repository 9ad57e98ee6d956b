#include "platform/preferences/own_data_files.h"

#include <string>

#include "platform/preferences/sqlite_preference_store.h"

namespace engine {

bool IsOwnDataFile(std::string_view name) {
  // The store, then its "-wal", "-shm", "-journal" and ".damaged-..." companions.
  const std::string_view store = SqlitePreferenceStore::kFileName;
  if (name == store || name == SqlitePreferenceStore::kLockFileName) return true;
  if (!name.starts_with(store)) return false;
  const char next = name[store.size()];
  return next == '-' || next == '.';
}

}  // namespace engine
