/*
 * Draws ints and floats from two separately stored generators of the same type, so seeding or
 * drawing from one leaves the other's sequence alone. The public methods fetch their generator and
 * pass it to shared draw helpers, where an empty range returns its lower bound without using up a
 * draw.
 */
#include "platform/engine/random.h"

#include <random>

#include "platform/engine/run_static.h"

namespace engine {

namespace {
RunStatic<std::mt19937>& OutcomeGenerator() {
  static RunStatic<std::mt19937> generator{[] { return std::mt19937(std::random_device{}()); }};
  return generator;
}

RunStatic<std::mt19937>& LookGenerator() {
  static RunStatic<std::mt19937> generator{[] { return std::mt19937(std::random_device{}()); }};
  return generator;
}

int DrawInt(std::mt19937& g, int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution takes a closed range, so (0, 3) draws from 0 to 2. Its algorithm belongs to
  // the standard library, so one seed may give other ints on another toolchain.
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  return draw(g);
}

float DrawFloat(std::mt19937& g, float min, float max) {
  if (!(max > min)) return min;
  // 24 random bits give every float step of [0, 1] and keep both ends reachable.
  float unit = static_cast<float>(g() >> 8) / static_cast<float>((1u << 24) - 1);
  float v = min + (max - min) * unit;
  // Rounding in the sum above can land just past max.
  return v > max ? max : v;
}
}  // namespace

void Random::InitState(uint32_t seed) { OutcomeGenerator().get().seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) {
  return DrawInt(OutcomeGenerator().get(), minInclusive, maxExclusive);
}
float Random::Range(float min, float max) { return DrawFloat(OutcomeGenerator().get(), min, max); }

void LookRandom::InitState(uint32_t seed) { LookGenerator().get().seed(seed); }
int LookRandom::Range(int minInclusive, int maxExclusive) {
  return DrawInt(LookGenerator().get(), minInclusive, maxExclusive);
}
float LookRandom::Range(float min, float max) { return DrawFloat(LookGenerator().get(), min, max); }

}  // namespace engine
