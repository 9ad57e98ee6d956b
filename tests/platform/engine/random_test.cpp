#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using RandomTest = testing_support::EngineTest;

TEST_F(RandomTest, RangeStaysInsideItsBoundsAndReachesBoth) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(1, 10));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(engine::Random::Range(4, 4), 4);  // an empty range gives its lower bound
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

TEST_F(RandomTest, TheSameSeedRepeatsTheDraws) {
  auto draws = [](uint32_t seed) {
    engine::Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(engine::Random::Range(0, 1000));
    return out;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
}

}  // namespace
