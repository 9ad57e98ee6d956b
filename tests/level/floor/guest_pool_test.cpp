// The guest pool of hotel 1's floor: filled to the level's guest count
// before play, grown for a larger level, never waited for when a template
// cannot be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/game_play_manager.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace {

using GamePlay::CustomerManager;
using testing_support::LevelDriver;

// A visit that takes any room, orders nothing from it and ends at the check-out.
const GamePlay::OrderTemplate kVisit = {{1}, {1}, {}, {1}};

class GuestPoolTest : public testing_support::EngineTest {};

TEST_F(GuestPoolTest, ThePoolHoldsTheLevelsGuestsBeforePlayAndALargerLevelAddsTheDifference) {
  LevelDriver play(driver());
  play.UseLevel(2, testing_support::LevelRecord(8, 60, kVisit));
  play.UseLevel(3, testing_support::LevelRecord(10, 60, kVisit));
  ASSERT_TRUE(play.Prepare(2));
  EXPECT_TRUE(play.guestManager()->listCustomer.empty()) << "characters come once the networks are built";
  ASSERT_TRUE(play.Begin());
  // Read again after the second level starts, so the pointer relies on the floor's manager
  // outliving the first level.
  CustomerManager* guests = play.guestManager();
  EXPECT_EQ(guests->listCustomer.size(), 8u);
  const engine::Object* mainChar = guests->mainChar.get();
  ASSERT_NE(mainChar, nullptr);
  ASSERT_NE(guests->reception.get(), nullptr);

  // The pool of 8 is kept and 2 guests are added for the level of 10. Names count from 0, so the
  // last one is customer9.
  play.level()->RefreshLevel();
  ASSERT_TRUE(play.Enter(3));
  EXPECT_EQ(guests->listCustomer.size(), 10u);
  EXPECT_EQ(guests->listCustomer.back()->gameObject()->name(), "customer9");
  EXPECT_EQ(guests->mainChar.get(), mainChar) << "the staff are made once per floor";
}

TEST_F(GuestPoolTest, GuestTemplatesThatCannotBeReadCountAsMadeSoTheLevelStillStarts) {
  struct Case {
    const char* name;
    std::vector<std::string> templates;
    size_t pooled;
    const char* logged;
  };
  // Both cases ask for 4 guests. With one of the two templates unreadable only 2 are made, and
  // with no template the pool stays empty.
  const Case cases[] = {
      {"a missing template",
       {"guest_1", "no_such_guest"},
       2,
       "CreatPoolCustomer: guest no_such_guest cannot be read; counted as made"},
      {"no template at all", {}, 0, "CreatPoolCustomer: the floor names no guest template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the driver is built, so that each case fills its pool from nothing.
    Restart();
    LevelDriver play(driver());
    play.UseLevel(2, testing_support::LevelRecord(4, 60, kVisit));
    ASSERT_TRUE(play.Prepare(2));
    play.guestManager()->listCustomerName = c.templates;  // before the pool is made, in the next frame
    ASSERT_TRUE(play.Begin()) << "the level starts without waiting for the missing guests";
    EXPECT_EQ(play.guestManager()->listCustomer.size(), c.pooled);
    // A lower bound, so the message may be logged once for each guest that fails.
    EXPECT_GE(log().Count(c.logged), 1);
    play.Advance(10);
    // Compares two truths: an empty pool must leave the count at 0, and a partly filled one must
    // send at least one guest within the 10 seconds.
    EXPECT_EQ(GamePlay::GamePlayManager::dataCount->num_cus > 0, c.pooled > 0) << "guests come from what could be read";
  }
}

}  // namespace
