/*
 * Draws from the engine's two static generators and checks their bounds, their repeatability and
 * their independence from each other. The generators keep their state between calls, so the tests
 * that compare sequences seed them first, while the range tests work from any state.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using RandomTest = testing_support::EngineTest;

TEST_F(RandomTest, RangeStaysInsideItsBoundsAndReachesBoth) {
  // The upper bound is exclusive for integers: Range(1, 10) gives 1 to 9. With 2000 draws, missing
  // one of nine values is practically impossible.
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

TEST_F(RandomTest, FloatRangeCoversBothEndsAndAnEmptyRangeGivesItsLowerBound) {
  // Each starts beyond the opposite end of the range, so the first draw replaces both.
  float low = 2.f, high = 0.f;
  for (int i = 0; i < 20000; ++i) {
    float v = engine::Random::Range(0.5f, 1.5f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 0.51f);
  EXPECT_GT(high, 1.49f);
  EXPECT_EQ(engine::Random::Range(3.f, 3.f), 3.f);
  EXPECT_EQ(engine::Random::Range(3.f, 1.f), 3.f);
}

// A draw for looks never moves the stream of game outcomes.
TEST_F(RandomTest, LookDrawsLeaveTheOutcomeStreamAlone) {
  auto outcomes = [](int lookDraws) {
    engine::Random::InitState(7);
    engine::LookRandom::InitState(1);
    std::vector<int> out;
    for (int i = 0; i < 10; ++i) {
      // Three look draws before each outcome make thirty in all; if both classes shared one
      // stream, the second list would come out different.
      for (int k = 0; k < lookDraws; ++k) engine::LookRandom::Range(1, 10);
      out.push_back(engine::Random::Range(0, 1000));
    }
    return out;
  };
  EXPECT_EQ(outcomes(0), outcomes(3));
}

}  // namespace
