#pragma once

#include <cstdint>

namespace engine {

// Two streams of random numbers, each one generator per run, seeded from the
// system at its first use unless a seed was given, so tests and scripted runs
// can repeat a run's draws. Random decides game outcomes (guest arrivals,
// orders, templates); LookRandom serves what only changes the look (loading
// tips, effects), so a draw for looks never shifts a game outcome.
struct Random {
  // Restarts the generator of this run from `seed`.
  static void InitState(uint32_t seed);
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max]; min when the range is empty.
  static float Range(float min, float max);
};

struct LookRandom {
  static void InitState(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float min, float max);
};

}  // namespace engine
