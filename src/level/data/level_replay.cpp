/*
 * Lets play continue past the last authored level: ReplaySourceLevel picks the level to repeat,
 * FindReplayStage the difficulty row for the requested number, and ApplyReplayStage changes the
 * record and timing in place. The caller must therefore pass copies, or the source level itself
 * would get harder.
 */
#include "level/data/level_replay.h"

#include <algorithm>

namespace GamePlay {

namespace {

void ShortenArrival(TimeConfig& timing, int seconds) {
  timing.timeInitCusMax -= seconds;
  timing.timeInitCusMin -= seconds;
  // The minimum is settled first because the maximum is raised to it: 3..5 s shortened by 4 gives
  // -1..1, then 1..1.
  timing.timeInitCusMin = std::max(1, timing.timeInitCusMin);
  timing.timeInitCusMax = std::max(timing.timeInitCusMin, timing.timeInitCusMax);
}

void ShortenHappy(TimeConfig& timing, int seconds) {
  if (timing.timeOrderFood) timing.timeOrderFood->timeHappy -= static_cast<float>(seconds);
  if (timing.timeOrderRoom) timing.timeOrderRoom->timeHappy -= static_cast<float>(seconds);
}

void ForbidEveryMiss(LevelData& level) { level.no_trash = level.no_expire = level.no_banished = 1; }

}  // namespace

std::optional<int> ReplaySourceLevel(int level, int total, int start) {
  if (start < 1 || start > total || level <= total) return std::nullopt;
  // With total 100 and start 41 the cycle is 60 long: 101 gives 41, 160 gives 100, 161 gives 41
  // again.
  const int cycle = total + 1 - start;
  return start + (level - total - 1) % cycle;
}

const StageReplayData* FindReplayStage(const ReplayLevelData& row, int level) {
  for (const StageReplayData& stage : row.stageData)
    if (stage.levelFrom <= level && level <= stage.levelTo) return &stage;
  return nullptr;
}

void ApplyReplayStage(const StageReplayData& stage, LevelData& level, TimeConfig& timing) {
  switch (stage.stage) {
    case 3:
      ForbidEveryMiss(level);
      ShortenArrival(timing, stage.minusTimeInitCus);
      ShortenHappy(timing, stage.minusTimeHappy);
      break;
    case 2:
      ForbidEveryMiss(level);
      break;
    case 1: {
      // Counts the flags as 0 or 1; with all three already set, stage 1 changes nothing.
      const int n = level.no_trash + level.no_banished + level.no_expire;
      if (n == 2) {
        ShortenArrival(timing, stage.minusTimeInitCus);
      } else if (n == 0) {
        level.no_trash = 1;
      } else if (n == 1) {
        // One more forbidden miss, in the order banished -> trash, expired -> banished, trash -> expired.
        if (level.no_banished == 1) {
          level.no_trash = 1;
        } else if (level.no_expire == 1) {
          level.no_banished = 1;
        } else {
          level.no_expire = 1;
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace GamePlay
