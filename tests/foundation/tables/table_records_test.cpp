/*
 * Parses short JSON texts into the table records and compares the fields with expected values, to
 * pin down the defaults a record has when a key is absent. Most texts go through the Read helper,
 * which deserializes into a fresh record; the booster rows are read straight into an existing
 * table's list. The tests share no state, so each can run alone and in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/json/json_utils.h"
#include "foundation/tables/general_data.h"
#include "foundation/tables/table_booster.h"
#include "foundation/tables/table_global.h"
#include "foundation/tables/table_second_chance.h"
#include "foundation/tables/table_starter_pack.h"
#include "foundation/tables/table_starter_pack_config.h"
#include "foundation/tables/table_tutorial_map.h"

namespace {

// A text that cannot be read is recorded as a failure, with the text itself, and a default T is
// returned so the test goes on. That default T also holds the built-in values, so the EXPECT is
// what tells a failed read from a successful one.
template <class T>
T Read(const std::string& text) {
  auto value = JsonUtils::DeserializeObject<T>(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(T{});
}

// The one key present, heartCost, shows that the object was really read while the other fields
// kept their defaults. The UnlockData arguments are region, hotel, level.
TEST(TableGlobalRecord, AbsentKeysKeepTheBuiltInRules) {
  const TableGlobal g = Read<TableGlobal>(R"({"heartCost": 70})");
  EXPECT_EQ(g.heartMax, 5);
  EXPECT_EQ(g.heartInterval, 120);
  EXPECT_EQ(g.heartUnlimitMax, 36000);
  EXPECT_EQ(g.heartCost, 70);
  EXPECT_EQ(g.upgradeUnlock, UnlockData(1, 1, 0));
  EXPECT_EQ(g.naviUnlock, UnlockData(1, 1, 9));
  EXPECT_EQ(g.unlockRate, UnlockData(1, 1, 6));
  EXPECT_EQ(g.rewardRate.type, RewardType::Gem);
  EXPECT_EQ(g.rewardRate.number, 5);
  // An absent optional record stays empty, unlike rewardRate above, which has a built-in reward.
  EXPECT_FALSE(g.rewardNewHotel.has_value());
  EXPECT_EQ(g.countShowRate, (std::vector<int>{5, 5, 10}));
  EXPECT_FALSE(g.linkRateAndroid.empty());
  EXPECT_EQ(g.linkRateIOS, g.linkRateAndroid);
}

TEST(TableGlobalRecord, TheFilesRateThresholdsFollowTheBuiltInOnes) {
  // Lists are appended to, not replaced: the built-in 5, 5, 10 stay in front and the file's 3, 4
  // come after them, five entries in all.
  EXPECT_EQ(Read<TableGlobal>(R"({"countShowRate": [3, 4]})").countShowRate, (std::vector<int>{5, 5, 10, 3, 4}));
}

// A nested rule or reward changes only the keys its object names.
TEST(TableGlobalRecord, NestedRecordsAreFilledInPlace) {
  struct Case {
    const char* json;
    UnlockData upgradeUnlock;
  };
  // Each row starts from the built-in (1, 1, 0). Level 3 alone gives (1, 1, 3), and an empty
  // object leaves the rule as it was instead of zeroing it.
  const Case cases[] = {
      {R"({"upgradeUnlock": {"level": 3}})", {1, 1, 3}},
      {R"({"upgradeUnlock": {}})", {1, 1, 0}},
      {R"({"upgradeUnlock": {"hotel": 2, "region": 2}})", {2, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(Read<TableGlobal>(c.json).upgradeUnlock, c.upgradeUnlock);
  }
  // The same holds for a reward: naming only the number keeps the type Gem.
  const TableGlobal g = Read<TableGlobal>(R"({"rewardRate": {"number": 9}})");
  EXPECT_EQ(g.rewardRate.type, RewardType::Gem);
  EXPECT_EQ(g.rewardRate.number, 9);
}

TEST(TableGlobalRecord, KeysMatchRegardlessOfCaseAndUnknownKeysAreIgnored) {
  // The key "heartmaxx" is one letter too long and must not overwrite the 8, so whole keys are
  // compared. The unknown key holds a nested object, which has to be passed over as a whole.
  const TableGlobal g = Read<TableGlobal>(R"({"HEARTMAX": 8, "heartmaxx": 1, "unknown": {"a": [1]}})");
  EXPECT_EQ(g.heartMax, 8);
}

TEST(UnlockDataRecord, ConstructorsAndPartialObjects) {
  EXPECT_EQ(UnlockData(), UnlockData(0, 0, 0));
  const UnlockData rule(2, 3, 4);  // region, hotel, level
  EXPECT_EQ(rule.region, 2);
  EXPECT_EQ(rule.hotel, 3);
  EXPECT_EQ(rule.level, 4);
  // Read on its own, a rule starts from zeros, so region and level are 0 here; inside TableGlobal
  // the same object would start from that field's own default.
  EXPECT_EQ(Read<UnlockData>(R"({"hotel": 2})"), UnlockData(0, 2, 0));
}

TEST(SecondChanceRecord, WithoutKeysTheOfferIsNeverMadeAndCosts20Then40) {
  const SecondChanceConfig c = Read<SecondChanceConfig>("{}");
  EXPECT_FALSE(c.unlockData.has_value());
  // The k-th offer of a level costs priceDefault + priceAddNextTime x (k - 1).
  EXPECT_EQ(c.priceDefault, 20);
  // For k = 2 this is 20 + 20 x 1 = 40.
  EXPECT_EQ(c.priceDefault + c.priceAddNextTime, 40);
  EXPECT_TRUE(c.dataPacks.empty());
  const SecondChanceConfig partial = Read<SecondChanceConfig>(R"({"unlockData": {"level": 5}, "priceDefault": 30})");
  // A rule held in an optional has no earlier value to fill in, so it starts from (0, 0, 0) and
  // only the level is set.
  EXPECT_EQ(partial.unlockData, UnlockData(0, 0, 5));
  EXPECT_EQ(partial.priceAddNextTime, 20);
}

TEST(TableBoosterRecord, GetBoostDataGivesTheFirstRowOfTheTypeOrNone) {
  TableBooster table;
  // Type 1 occurs twice, with costs 10 and 30, so the lookup below shows that the earlier row
  // wins.
  json::ReadInto(json::Parse(R"([{"type": 1, "cost": 10}, {"type": 3, "cost": 20}, {"type": 1, "cost": 30}])"),
                 table.datas);
  // A missing type gives a null pointer, so this must stop the test before the next line
  // dereferences it.
  ASSERT_NE(table.GetBoostData(1), nullptr);
  EXPECT_EQ(table.GetBoostData(1)->cost, 10);
  EXPECT_EQ(table.GetBoostData(3)->cost, 20);
  EXPECT_EQ(table.GetBoostData(4), nullptr);
  EXPECT_EQ(TableBooster().GetBoostData(0), nullptr);
}

TEST(StarterPackRecords, DefaultsOfThePackAndConfigTables) {
  // The key "sale" exists at two levels: the row's 50 must not change the pack's own default of
  // 65.
  const TableStarterPackMega mega = Read<TableStarterPackMega>(R"({"configs": [{"hotelId": 2, "sale": 50}]})");
  EXPECT_EQ(mega.countDown, 3600);
  EXPECT_EQ(mega.sale, 65);
  ASSERT_TRUE(mega.configs.has_value());
  EXPECT_EQ(mega.configs->at(0).hotelId, 2);
  EXPECT_EQ(mega.configs->at(0).sale, 50);
  // Without the key the list of configs is absent, not empty, so callers must test it before use;
  // the lists of the config table below are plain vectors that start empty.
  EXPECT_FALSE(Read<TableStarterPackWelcome>("{}").configs.has_value());

  const TableStarterPackConfig config = Read<TableStarterPackConfig>(R"({"pack2_exclude": [3]})");
  EXPECT_TRUE(config.exclude_hotel.empty());
  EXPECT_EQ(config.pack2_exclude, std::vector<int>{3});
  EXPECT_TRUE(config.unlock_config.empty());
}

TEST(TutorialRecords, StepDefaults) {
  const TutorialData row =
      Read<TutorialData>(R"({"save_key": "mtut_lv7", "steps": [{"action_name": "use_flash_speed"}]})");
  // The steps are optional too, so their presence is checked before at(0) is reached.
  ASSERT_TRUE(row.steps.has_value());
  const TutorialStep& step = row.steps->at(0);
  EXPECT_EQ(step.is_circle, 1);
  EXPECT_EQ(step.show_blur, 1);
  EXPECT_EQ(step.allow_tap_bg, 0);
  EXPECT_FALSE(step.obj_focus.has_value());
  EXPECT_FALSE(Read<TutorialData>("{}").steps.has_value());
}

TEST(GeneralDataRecord, DefaultsUntilTheFileIsRead) {
  const GeneralData d;
  EXPECT_FLOAT_EQ(d.speedCus, 4.0f);
  EXPECT_EQ(d.maxCacheCharPosition, 4);
  EXPECT_EQ(d.coinLvMissKey, 25);
  EXPECT_EQ(d.coinLike, 2);
  EXPECT_EQ(d.coinSmile, 4);
  EXPECT_EQ(d.unlockLike, UnlockData());
  EXPECT_TRUE(d.configType.empty());
  EXPECT_EQ(d.colorBgHappy, "61c920");
  EXPECT_EQ(d.colorFillOut, "f3c90c");

  // The "fast" entry is made from the defaults of TimeConfig and then filled in: the file's 5
  // replaces timeInitCusMax, while timeInitCusMin keeps 2.
  const GeneralData read = Read<GeneralData>(R"({"configType": {"fast": {"timeInitCusMax": 5,
      "timeOrderFood": {"timeHappy": 7.5}}}})");
  const TimeConfig* fast = read.configType.get("fast");
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fast->timeInitCusMin, 2);
  EXPECT_EQ(fast->timeInitCusMax, 5);
  EXPECT_EQ(fast->maxTimeCallNextOrder, 3);
  // Only the nested record that the file names comes into being; its own unnamed fields, such as
  // timeOut, start at 0.
  EXPECT_FALSE(fast->timeOrderRoom.has_value());
  ASSERT_TRUE(fast->timeOrderFood.has_value());
  EXPECT_FLOAT_EQ(fast->timeOrderFood->timeHappy, 7.5f);
  EXPECT_FLOAT_EQ(fast->timeOrderFood->timeOut, 0.0f);
}

}  // namespace
