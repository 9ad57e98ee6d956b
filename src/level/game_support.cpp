#include "level/game_support.h"

#include <exception>

#include "foundation/data/preferences_manager.h"
#include "platform/json/json.h"

namespace GamePlay {

bool GameSupport::IsFirstTimePlay() {
  // Hotel 1's stored level: the "lvl" entry of its item's integer values.
  try {
    json::Value ints = json::Parse(PreferencesManager::GetString("hot_1_i", "{}"));
    return !ints.is_object() || ints.value("lvl", 0) == 0;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace GamePlay
