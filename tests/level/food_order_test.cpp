// A guest's step codes drawn from the level's order templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "level_fixture.h"

namespace {

using GamePlay::LevelData;
using GamePlay::OrderTemplate;
using Codes = std::vector<std::string>;

// The tests draw guests' step codes from order templates on a floor with the four step positions
// built here. SetLevel places that floor, installs a level record holding the templates and sets
// the level up. Draw then asks the level for one guest's codes and passes on the flag that comes
// with them. A template is a list of positions, matched by index with these steps, and each
// position is a list of counts, matched by index with the step's codes. SetLevel has to run before
// Draw.
std::vector<GamePlay::StepDefine> Steps() {
  GamePlay::StepDefine checkin{"checkin", {"checkin", "checkin_room_1", "checkin_room_2"}, false};
  GamePlay::StepDefine room{"go_room", {"go_room"}, false};
  GamePlay::StepDefine service{"room_service", {"coffee", "sandwich"}, true};
  GamePlay::StepDefine checkout{"checkout", {"checkout"}, false};
  return {checkin, room, service, checkout};
}

class FoodOrderTest : public level_test::LevelTest {
 protected:
  void SetLevel(std::vector<OrderTemplate> orders) {
    // A test may call SetLevel repeatedly: the floor is placed while guests is still unset, and
    // later calls swap the level record alone.
    if (!guests) PlaceFloor(Steps());
    LevelData record = level_test::Record(0, 60);
    record.orders = std::move(orders);
    UseLevel(2, record);
    ASSERT_TRUE(level->SetUpLevel());
  }
  Codes Draw(bool* justSleep = nullptr) {
    bool sleep = false;
    Codes codes = level->GenerateFoodOrder(sleep);
    if (justSleep) *justSleep = sleep;
    return codes;
  }
};

// The counts {0, 0, 1} at the first position pick its third code, checkin_room_2. At the service
// position {2, 1} gives coffee twice and sandwich once and clears justSleep, while the lone count
// {3} gives one coffee and leaves justSleep true.
TEST_F(FoodOrderTest, OneCountGivesTheFirstSubOrderAndSeveralCountsAreDrainedInRandomOrder) {
  struct Case {
    const char* name;
    OrderTemplate order;
    std::map<std::string, int> codes;  // how often each code comes
    bool justSleep;
  };
  const Case cases[] = {
      {"single counts", {{5}, {1}, {}, {1}}, {{"checkin", 1}, {"go_room", 1}, {"checkout", 1}}, true},
      {"a wished room", {{0, 0, 1}, {1}, {}, {1}}, {{"checkin_room_2", 1}, {"go_room", 1}, {"checkout", 1}}, true},
      {"room service drained",
       {{1}, {1}, {2, 1}, {1}},
       {{"checkin", 1}, {"go_room", 1}, {"coffee", 2}, {"sandwich", 1}, {"checkout", 1}},
       false},
      {"one count at a service position",
       {{1}, {1}, {3}, {1}},
       {{"checkin", 1}, {"go_room", 1}, {"coffee", 1}, {"checkout", 1}},
       true},
      {"all counts spent", {{1}, {1}, {0, 0}, {1}}, {{"checkin", 1}, {"go_room", 1}, {"checkout", 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLevel({c.order});
    bool justSleep = false;
    const Codes codes = Draw(&justSleep);
    // The codes are compared as tallies because a drained position comes out in random order; the
    // checks on the first and last code cover the order of positions.
    std::map<std::string, int> counted;
    for (const std::string& code : codes) ++counted[code];
    EXPECT_EQ(counted, c.codes);
    EXPECT_EQ(justSleep, c.justSleep);
    ASSERT_FALSE(codes.empty());
    // Finding the prefix at index 0 also accepts checkin_room_2 of the wished room case.
    EXPECT_EQ(codes.front().rfind("checkin", 0), 0u) << "positions keep their order";
    EXPECT_EQ(codes.back(), "checkout");
  }
}

TEST_F(FoodOrderTest, EachTemplateIsUsedOnceUntilAllReturnAndTheSeedRepeatsTheDraws) {
  const std::vector<OrderTemplate> orders = {{{1}, {1}, {1, 0}, {1}}, {{1}, {1}, {0, 1}, {1}}, {{1}, {1}, {}, {1}}};
  auto drawSix = [&] {
    // Seeding comes before the level is set up, so whatever is drawn from there on repeats in the
    // second run.
    engine::Random::InitState(99);
    SetLevel(orders);
    std::vector<Codes> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(Draw());
    return draws;
  };
  const std::vector<Codes> draws = drawSix();
  for (int round = 0; round < 2; ++round) {
    // Round 0 takes draws 0 to 2 and round 1 takes draws 3 to 5. The three templates yield coffee,
    // sandwich and no service, so two equal neighbours after sorting would mean a template came
    // twice in one round.
    std::vector<Codes> these(draws.begin() + 3 * round, draws.begin() + 3 * round + 3);
    std::sort(these.begin(), these.end());
    EXPECT_EQ(std::adjacent_find(these.begin(), these.end()), these.end()) << "round " << round;
  }
  // Six draws use up two full rounds, and the list is refilled by a later draw, not by the one
  // that empties it.
  EXPECT_EQ(level->currentLevelData.orders.size(), 0u);
  EXPECT_EQ(drawSix(), draws) << "the same seed gives the same guests";
}

TEST_F(FoodOrderTest, ATutorialTemplateStaysWhileItsCountsAreSpent) {
  SetLevel({{{1}, {1}, {}, {1}}});
  level->currentLevelData.tut_orders = {{{1}, {1}, {1, 1}, {1}}};
  // Starting from true shows that the call itself writes false.
  bool justSleep = true;
  EXPECT_EQ(level->GenerateFoodOrderTut(justSleep, 0).size(), 5u);
  EXPECT_FALSE(justSleep);
  // The service counts {1, 1} went with the first draw, yet the positions with a single count
  // still give their codes.
  EXPECT_EQ(level->GenerateFoodOrderTut(justSleep, 0), (Codes{"checkin", "go_room", "checkout"}));
  EXPECT_EQ(level->currentLevelData.tut_orders.size(), 1u);
  EXPECT_TRUE(level->GenerateFoodOrderTut(justSleep, 3).empty()) << "no such template";
}

TEST_F(FoodOrderTest, TemplatesBeyondTheFloorAndLevelsWithoutTemplatesGiveWhatTheyCan) {
  // This template has six positions for a floor of four; the two extra ones add no codes, and the
  // log names the first of them by its index, 4.
  SetLevel({{{1}, {1}, {}, {1}, {1}, {1}}});
  EXPECT_EQ(Draw(), (Codes{"checkin", "go_room", "checkout"}));
  EXPECT_TRUE(log().Contains("GenerateFoodOrder: the template names step 4, the floor has 4"));
  SetLevel({});
  EXPECT_TRUE(Draw().empty()) << "nothing to draw, and no endless refill";
}

}  // namespace
