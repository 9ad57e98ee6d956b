/*
 * Runs a clock on from the last server time by adding the engine's real time since then.
 * SyncServerTime stores the anchors and switches both getters over from the device clock; after
 * that they add the same elapsed time, one to the UTC anchor and one to its local counterpart.
 */
#include "foundation/utils/time_utils.h"

#include "platform/engine/clock.h"
#include "platform/engine/run_static.h"
#include "platform/engine/time.h"

namespace {
using engine::DateTime;
using engine::DateTimeKind;

struct State {
  float m_TimeSinceStartup = 0;
  bool useServerTime = false;
  DateTime m_ServerTime = engine::DeviceClock::UtcNow();
  DateTime m_ServerTimeToLocal = engine::DeviceClock::LocalNow();
  DateTime m_TempLocalTime = engine::DeviceClock::LocalNow();
  DateTime m_TempServerTime = engine::DeviceClock::LocalNow();
};

engine::RunStatic<State> gState{[] { return State{}; }};

// Real seconds since the sync, subtracted in single precision as the clock
// keeps its anchor.
float ElapsedSinceSync() {
  // Synced at 12.5 s and read at 72.5 s, this gives 60.
  return static_cast<float>(engine::Time::realtimeSinceStartup()) - gState->m_TimeSinceStartup;
}
}  // namespace

void TimeUtils::SyncServerTime(DateTime serverTime) {
  State& s = gState.get();
  s.m_TimeSinceStartup = static_cast<float>(engine::Time::realtimeSinceStartup());
  s.m_ServerTime = serverTime.WithKind(DateTimeKind::Utc);
  // Converted once per sync, so a later time zone change does not shift the local time until the
  // next sync.
  s.m_ServerTimeToLocal = engine::DeviceClock::ToLocal(s.m_ServerTime);
  s.useServerTime = true;
}

DateTime TimeUtils::GetStableServerTime() {
  State& s = gState.get();
  if (!s.useServerTime) return engine::DeviceClock::UtcNow();
  s.m_TempServerTime = s.m_ServerTime.AddSeconds(ElapsedSinceSync());
  return s.m_TempServerTime;
}

DateTime TimeUtils::GetStableLocalTime() {
  State& s = gState.get();
  if (!s.useServerTime) return engine::DeviceClock::LocalNow();
  s.m_TempLocalTime = s.m_ServerTimeToLocal.AddSeconds(ElapsedSinceSync());
  return s.m_TempLocalTime;
}

bool TimeUtils::UseServerTime() { return gState->useServerTime; }
