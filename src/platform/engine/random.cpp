#include "platform/engine/random.h"

#include <random>

#include "platform/engine/run_static.h"

namespace engine {

namespace {
RunStatic<std::mt19937>& Generator() {
  static RunStatic<std::mt19937> generator{[] { return std::mt19937(std::random_device{}()); }};
  return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().get().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  return draw(Generator().get());
}

}  // namespace engine
