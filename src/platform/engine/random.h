#pragma once

#include <cstdint>

namespace engine {

// The engine's random numbers: one generator per run, seeded from the
// system at its first use unless a seed was given, so tests and scripted
// runs can repeat a run's draws.
struct Random {
  // Restarts the generator of this run from `seed`.
  static void InitState(uint32_t seed);
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
};

}  // namespace engine
