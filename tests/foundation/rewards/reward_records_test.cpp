/*
 * Checks how reward records move between JSON text and structs. The cases parse small literals
 * through JsonUtils and compare the fields, and some also serialize a record and compare the exact
 * text, key order included. Reward kinds are checked through the numbers that stand for them in
 * the JSON.
 */
#include <gtest/gtest.h>

#include "foundation/json/json_utils.h"
#include "foundation/rewards/currency_change_type.h"
#include "foundation/rewards/game_reward_item.h"
#include "foundation/rewards/game_rewards.h"

namespace {

TEST(GameRewardItem, ReadsKindsByNumberAndLeavesAbsentKeysZero) {
  auto gem = JsonUtils::DeserializeObject<GameRewardItem>(R"({"type":1,"number":20})");
  ASSERT_TRUE(gem.has_value());
  EXPECT_EQ(gem->type, RewardType::Gem);
  EXPECT_EQ(gem->number, 20);
  EXPECT_EQ(gem->percent + gem->time + gem->region_id + gem->hotel_id, 0);
  // All six keys are written, including the four that the input left out.
  EXPECT_EQ(JsonUtils::SerializeObject(*gem),
            R"({"type":1,"number":20,"percent":0,"time":0,"region_id":0,"hotel_id":0})");

  const std::pair<int, RewardType> kinds[] = {{0, RewardType::Coin},
                                              {2, RewardType::SuperStaff},
                                              {6, RewardType::DoubleIncome},
                                              {7, RewardType::InfiniteLives},
                                              {10, RewardType::NSC}};
  for (auto [number, kind] : kinds) {
    // Joining the pieces gives, for example, {"type":7}.
    auto r = JsonUtils::DeserializeObject<GameRewardItem>(R"({"type":)" + std::to_string(number) + "}");
    EXPECT_EQ(r->type, kind) << number;
  }
  // The -1 must keep its sign, and hotel_id stands before region_id here, the reverse of the order
  // used in writing.
  auto coin = JsonUtils::DeserializeObject<GameRewardItem>(R"({"type":0,"number":250,"hotel_id":-1,"region_id":2})");
  EXPECT_EQ(coin->hotel_id, -1);
  EXPECT_EQ(coin->region_id, 2);
}

TEST(GameRewardItem, ConstructorsAndAnIndependentClone) {
  GameRewardItem item(RewardType::Rocket, 2, 30, 60);
  EXPECT_EQ(item.type, RewardType::Rocket);
  EXPECT_EQ(item.number, 2);
  EXPECT_EQ(item.percent, 30);
  EXPECT_EQ(item.time, 60);
  EXPECT_EQ(item.region_id, 0);
  EXPECT_EQ(item.hotel_id, 0);

  // Set after construction, so the clone has to copy the current state and not just the
  // constructor's arguments.
  item.hotel_id = 3;
  GameRewardItem twice = item.Clone();
  // 2 * 2 gives 4 in the copy while the source keeps 2.
  twice.number *= 2;
  EXPECT_EQ(twice.number, 4);
  EXPECT_EQ(twice.hotel_id, 3);
  EXPECT_EQ(item.number, 2);
}

TEST(GameRewards, AListOfRewardsOrNothing) {
  auto list =
      JsonUtils::DeserializeObject<GameRewards>(R"({"rewards":[{"type":1,"number":5},{"type":7,"number":3600}]})");
  ASSERT_TRUE(list->rewards.has_value());
  ASSERT_EQ(list->rewards->size(), 2u);
  EXPECT_EQ((*list->rewards)[1].type, RewardType::InfiniteLives);
  EXPECT_EQ((*list->rewards)[1].number, 3600);
  // An absent list stays an empty optional, and an empty optional is written as null instead of
  // being left out.
  EXPECT_FALSE(JsonUtils::DeserializeObject<GameRewards>("{}")->rewards.has_value());
  EXPECT_EQ(JsonUtils::SerializeObject(GameRewards{}), R"({"rewards":null})");
  EXPECT_EQ(static_cast<int>(CURRENCY_CHANGE_TYPE::EARN), 0);
  EXPECT_EQ(static_cast<int>(CURRENCY_CHANGE_TYPE::PURCHASE), 1);
}

}  // namespace
