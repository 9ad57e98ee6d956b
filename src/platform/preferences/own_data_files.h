#pragma once

#include <string_view>

namespace engine {

// Whether `name`, a file or folder directly in the persistent data folder,
// is one the game keeps for itself: the preference store with its journal
// files, the copies of it set aside, and its lock. Nothing downloaded (a
// list row, a save path, an archive entry) may write such a path, or a
// download could replace the player's progress.
bool IsOwnDataFile(std::string_view name);

}  // namespace engine
