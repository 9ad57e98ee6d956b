// A run is replayable: the same seed and frame step give the same floor at
// the same moment, so a fault seen once can be played again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/engine_fixture.h"
#include "support/level_bot.h"
#include "support/level_driver.h"

namespace state_hash_test {

using testing_support::FloorStateHash;
using testing_support::LevelBot;
using testing_support::LevelDriver;

class StateHashTest : public testing_support::EngineTest {
 protected:
  // The floor's hash every 10 s of a scripted run of hotel 1's level 9.
  std::vector<uint64_t> Run(uint32_t seed) {
    LevelDriver play(driver(), 1, seed);
    EXPECT_TRUE(play.Enter(9));
    LevelBot bot(play);
    std::vector<uint64_t> hashes;
    for (int i = 0; i < 4; ++i) {
      bot.PlayFor(10);
      hashes.push_back(FloorStateHash(play));
    }
    return hashes;
  }
};

TEST_F(StateHashTest, TheSameSeedAndStepGiveTheSameFloor) {
  const std::vector<uint64_t> first = Run(11);
  Restart();
  const std::vector<uint64_t> again = Run(11);
  EXPECT_EQ(first, again);
  EXPECT_NE(first.front(), first.back()) << "the hash follows the floor";
}

}  // namespace state_hash_test
