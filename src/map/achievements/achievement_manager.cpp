#include "map/achievements/achievement_manager.h"

#include "platform/engine/run_static.h"

namespace {
engine::RunStatic<TableAchievement::Rows> achievementRows;
}  // namespace

TableAchievement::Rows& AchievementManager::database() { return achievementRows.get(); }
