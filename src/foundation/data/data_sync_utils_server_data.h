#pragma once

#include <optional>
#include <string>
#include <string_view>

// Applying the server's copy of the progress to the store, and the wipe that
// logout and that copy share.
namespace DataSyncUtils {

// Replaces the stored progress by `jsonData` (a JSON object of preference
// key -> stored text) and reloads the items. An empty text changes nothing;
// a text that does not parse, an upgrade member that is neither null nor a
// text, or a member that would not read back as its item's dictionary or
// records is logged (one line) and applies nothing: the whole copy is read
// and checked before anything is wiped. The wipe and the new members are one
// store transaction, so after a crash the store holds the old progress or
// the new, whole. Members named after kept keys are skipped, so a server
// copy cannot change the login identity, the installed content or the
// stored server settings (one log line names them).
void SaveData(std::string_view jsonData);

// The stored form of one upgrade category from the server: each member's
// record (an object, or an array [id, level, time_dv, claim_dv, w_ad?]) under
// its own id. Nothing on any error. `key` is not used.
std::optional<std::string> GetUpgradeNewDataJson(std::string_view key, std::string_view rawJson);

// Deletes every key of the store except the kept keys, which keep their
// values as their kinds; absent kept keys stay absent. One transaction: a
// store that cannot keep it stays as it was (one log line).
void DeleteAllKeyWithIgnore();

// The upload items re-read the store; the hotel and region caches start afresh.
void ReloadGameData();

}  // namespace DataSyncUtils
