#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/preferences/preference_store.h"

namespace engine {

// The durable store: one SQLite database in the profile folder, in WAL mode
// with synchronous=FULL. Every write is one committed transaction that has
// reached the device's storage before the call returns, so neither a killed
// process nor a power cut loses a write that returned, and the file is never
// left half-written. Reads answer from a copy in memory, loaded at open.
//
// One process at a time: the profile is locked (an flock on a lock file
// beside the database) for as long as the store is open.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.db";
  static constexpr const char* kLockFileName = "preferences.lock";

  // Opens the store in `folder`, creating both when missing. A database that
  // cannot be read as a store (not a database, damaged, another program's)
  // is kept aside under a new name ("preferences.db.damaged-<UTC time>", with
  // its journal files), with one log line, and a fresh store takes its place.
  // Raises PreferenceStoreInUse when another process holds the profile, and
  // PreferenceStoreError when the folder cannot hold a store at all or the
  // store may not be written (a read-only file, journal file or folder):
  // then nothing is moved, since the saved progress is intact.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& folder);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<PreferenceValue> Find(std::string_view key) const override;
  void Set(std::string_view key, PreferenceValue value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // One transaction: committed whole, or rolled back and raised.
  void Commit(const PreferenceChanges& changes) override;
  // Every write is already on the device's storage: nothing to do.
  void Save() override {}

  const std::filesystem::path& file() const;

 private:
  struct Impl;
  explicit SqlitePreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
