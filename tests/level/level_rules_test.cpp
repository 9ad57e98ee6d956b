// The fixed rules of a level: its goal, the prices by bubble state and the
// image names that follow upgrade levels.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/data/data_manager.h"
#include "level/game_play_manager.h"
#include "level/rules/api_manager_goal.h"
#include "level/rules/api_manager_prices.h"
#include "map/upgrade/upgrade_manager.h"
#include "support/engine_fixture.h"

namespace {

using GamePlay::BubbleStatus;
using GamePlay::LevelData;

// Gives hotel 1 a small upgrade table that the price, goal and image rules are tested on: a room
// with prices, a hidden room that follows it, a machine with three levels and one with a single
// level.
class LevelRulesTest : public testing_support::EngineTest {
 protected:
  LevelRulesTest() {
    auto config = std::make_shared<UpgradeConfig>();
    config->exchangeRate = 10;
    UpgradeData room1 = Row(1, "room_1", 1);
    room1.checkinPrice = 10, room1.checkinSadPrice = 6, room1.checkinAngryPrice = 3, room1.checkinBonus = 5;
    room1.checkoutPrice = 12, room1.checkoutSadPrice = 8, room1.checkoutAngryPrice = 4;
    // Links room_1 to the row with id 2. The hidden room_2 gets no prices of its own, so its
    // check-in price has to be found through this link.
    room1.targetIds = {2};
    UpgradeData room2 = Row(2, "room_2", 1);
    room2.hide = 1;
    config->data = {room1, room2};
    // Prices grow with the level: 15, 30 and 45 for a happy guest. A lookup that picks the wrong
    // level therefore gives a visibly different sum.
    for (int level = 1; level <= 3; ++level) {
      UpgradeData coffee = Row(3, "coffee_machine", level);
      coffee.foodPrice = 15 * level, coffee.foodSadPrice = 10 * level, coffee.foodAngryPrice = 5 * level;
      config->data.push_back(coffee);
    }
    UpgradeData sandwich = Row(4, "sandwich_maker", 1);
    sandwich.foodPrice = 20, sandwich.foodSadPrice = 13, sandwich.foodAngryPrice = 8;
    config->data.push_back(sandwich);
    // The table is stored under the hotel number, and it has to be there before a rule looks up a
    // row.
    UpgradeManager::dictUpgradeConfig.get()[1] = config;
  }
  // Fills only what identifies a row. The caller sets the prices that matter for it.
  static UpgradeData Row(int id, const char* name, int level) {
    UpgradeData row;
    row.id = id;
    row.configName = name;
    row.level = level;
    return row;
  }
  // Changes the player's saved upgrades, not the table above. The model is edited first and then
  // handed to SaveModel.
  static void Owns(int id, int level) {
    auto& upgrades = DataManager::Get()->GetDataHotel(1)->upgrade;
    auto model = upgrades.GetModel(id);
    model->level = level;
    model->claim_dv = 1;
    upgrades.SaveModel(model);
  }
};

// With several goals set, the value, score and icon take likes before coins, while the sentence
// takes coins first. Match keys come before smiles in all four. A key goal of -1 counts as no
// goal.
TEST_F(LevelRulesTest, TheGoalValueScoreIconAndSentenceEachFollowTheirOwnOrder) {
  struct Case {
    const char* name;
    int gold, likes, smiles, keys, matchKeys;
    int goal, score;
    const char* icon;
    const char* sentence;
  };
  const Case cases[] = {
      {"coins", 100, 0, 0, 0, 0, 100, 7, "coin1", "goal_coin"},
      {"coins and likes", 100, 20, 0, 0, 0, 20, 2, "like", "goal_coin"},
      {"keys", 0, 0, 0, 5, 0, 5, 4, "key", "goal_key"},
      {"keys -1 alone", 0, 0, 0, -1, 0, 0, 0, "", ""},
      {"match keys and smiles", 0, 0, 4, 0, 3, 3, 5, "match_key", "goal_match_key"},
      {"smiles", 0, 0, 4, 0, 0, 4, 3, "smile", "goal_smile"},
      {"likes", 0, 4, 0, 0, 0, 4, 2, "like", "goal_like"},
      {"no goal", 0, 0, 0, 0, 0, 0, 0, "", ""},
  };
  // Every counter has its own value, so the score tells which one was read: 2 can only be the
  // likes, 5 only the match keys.
  LevelData counters;
  counters.gold = 7, counters.likes = 2, counters.smiles = 3, counters.keys = 4, counters.match_keys = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData level;
    level.gold = c.gold, level.likes = c.likes, level.smiles = c.smiles, level.keys = c.keys;
    level.match_keys = c.matchKeys;
    EXPECT_EQ(GamePlay::APIManager::GetLevelGoal(level), c.goal);
    EXPECT_EQ(GamePlay::APIManager::GetGameScore(level, counters), c.score);
    EXPECT_EQ(GamePlay::APIManager::GetIconGoal(level), c.icon);
    EXPECT_EQ(GamePlay::APIManager::GetTextGoalLevel(level), c.sentence);
    EXPECT_EQ(GamePlay::APIManager::IsLevelCoin(level), c.gold > 0);
  }
}

// A match adds 5 to each check-in price: 10, 6, 3 and 0 become 15, 11, 8 and 5. Check-out has no
// such bonus.
TEST_F(LevelRulesTest, PricesFollowTheBubbleAndAMatchedRoomAddsItsBonusInEveryState) {
  GamePlay::RoomInfor room;
  room.roomName = "room_1";
  GamePlay::RoomInfor hidden;
  hidden.roomName = "room_2";
  GamePlay::RoomInfor unknown;
  unknown.roomName = "attic";
  GamePlay::FoodInfor food;
  // The food price is the sum over these names at the player's upgrade level, here the first: 15 +
  // 20 = 35 when happy, 10 + 13 = 23 when sad, 5 + 8 = 13 when angry.
  food.priceFoodByUpgrade = {"coffee_machine", "sandwich_maker", "toaster"};
  struct Case {
    BubbleStatus status;
    int checkIn, checkInMatched, checkOut, served;
  };
  const Case cases[] = {
      {BubbleStatus::Happy, 10, 15, 12, 35},
      {BubbleStatus::Sad, 6, 11, 8, 23},
      {BubbleStatus::Angry, 3, 8, 4, 13},
      {BubbleStatus::None, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    EXPECT_EQ(GamePlay::APIManager::GetPriceRoomCheckIn(room, c.status, false), c.checkIn);
    EXPECT_EQ(GamePlay::APIManager::GetPriceRoomCheckIn(room, c.status, true), c.checkInMatched);
    EXPECT_EQ(GamePlay::APIManager::GetPriceRoomCheckIn(hidden, c.status, true), c.checkInMatched)
        << "a hidden room pays as the room it follows";
    EXPECT_EQ(GamePlay::APIManager::GetPriceRoomCheckOut(room, c.status), c.checkOut);
    EXPECT_EQ(GamePlay::APIManager::GetPriceFood(food, c.status), c.served) << "a name without a row adds nothing";
    // The bonus belongs to the row of the room, so a name without a row pays 0 even when matched.
    EXPECT_EQ(GamePlay::APIManager::GetPriceRoomCheckIn(unknown, c.status, true), 0);
  }
}

TEST_F(LevelRulesTest, CoinsAreDoubledUnderDoubleIncomeAndOnlyGoalCountersAreReported) {
  engine::Object* holder = eng().CreateObject("level");
  auto* level = holder->AddComponent<GamePlay::GamePlayManager>();
  // Makes coins the only goal, which decides what is reported: coins are, the like added below is
  // not.
  level->currentLevelData.gold = 100;
  std::vector<int> reported;
  struct Watch : engine::Component {
    std::vector<int>* seen = nullptr;
    void OnScore(int delta) { seen->push_back(delta); }
  };
  auto* watch = holder->AddComponent<Watch>();
  watch->seen = &reported;
  GamePlay::GamePlayManager::onScoreChange->Add(engine::Action<int>(watch, &Watch::OnScore));
  const GamePlay::RoomInfor room{"room_1", "checkin_room_1", 3};
  // A sad guest in a matched room pays 6 + 5 = 11. The same call after doubleIncome is set brings
  // 22, so 33 coins are counted in total.
  level->AddCoin(GamePlay::APIManager::GetPriceRoomCheckIn(room, BubbleStatus::Sad, true));
  GamePlay::GamePlayManager::boostData->doubleIncome = true;
  level->AddCoin(GamePlay::APIManager::GetPriceRoomCheckIn(room, BubbleStatus::Sad, true));
  // The like must still be counted in dataCount, although no score change is reported for it.
  level->AddLike();
  EXPECT_EQ(GamePlay::GamePlayManager::dataCount->gold, 11 + 22);
  EXPECT_EQ(GamePlay::GamePlayManager::dataCount->likes, 1);
  EXPECT_EQ(reported, (std::vector<int>{11, 22})) << "likes are no goal of this level";
}

TEST_F(LevelRulesTest, ImageNamesTakeTheUpgradeLevelOfEachName) {
  // Only the coffee machine is owned, at level 3. The toaster has no row and no saved level, and
  // counts as level 1.
  Owns(3, 3);
  GamePlay::FoodInfor food;
  food.foodImage = "coffee";
  EXPECT_EQ(GamePlay::APIManager::GetNameFoodCustom(food), "coffee");
  food.loadFoodByUpgrade = {"coffee_machine", "toaster"};
  // One level is appended for each name, in the order of the list: 3 for the coffee machine, then
  // 1 for the toaster. With an empty list the image name stays as it is.
  EXPECT_EQ(GamePlay::APIManager::GetNameFoodCustom(food), "coffee-3-1");
  EXPECT_EQ(GamePlay::APIManager::GetNameResourceByUpgrade("cup", "coffee_machine"), "cup-3");
}

}  // namespace
