/*
 * Checks the log of changed and deleted keys that waits to be synced: which names it leaves out,
 * how a change and a deletion of one name replace each other, and how it is written as JSON. Order
 * is part of the contract, since categories, names and members appear in the order they were first
 * recorded. ClearSyncDatas empties the log between steps.
 */
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "foundation/data/data_common.h"
#include "foundation/data/data_download.h"

namespace {

using data_test::DataTest;
using namespace DataSyncUtils;

class ChangeLogTest : public DataTest {};

TEST_F(ChangeLogTest, KeptKeysInTheirOrderWithTheirKinds) {
  const std::pair<const char*, DATA_TYPE> expected[] = {
      {"dl_i", DATA_TYPE::STRING},
      {"dl_s", DATA_TYPE::STRING},
      {"dl_f", DATA_TYPE::STRING},
      {"remote_api_config", DATA_TYPE::STRING},
      {"country", DATA_TYPE::STRING},
      {"countryCode", DATA_TYPE::STRING},
      {"SyncUserId", DATA_TYPE::INT},
      {"SyncUserName", DATA_TYPE::STRING},
      {"SyncFullName", DATA_TYPE::STRING},
      {"SyncLoginType", DATA_TYPE::INT},
      {"SyncAllData", DATA_TYPE::INT},
      {"FaceBookId", DATA_TYPE::STRING},
      {"FaceBookName", DATA_TYPE::STRING},
      {"FaceBookAvatarUrl", DATA_TYPE::STRING},
      {"FaceBookToken", DATA_TYPE::STRING},
      {"SyncLastTime", DATA_TYPE::STRING},
      {"SyncForceLastDeviceId", DATA_TYPE::INT},
      {"onesignal_token", DATA_TYPE::STRING},
      {"onesignal_user_id", DATA_TYPE::STRING},
  };
  const auto& kept = dictIgnoredKey();
  // Stops the test on a different size, because the loop below indexes the expected table by
  // position.
  ASSERT_EQ(kept.size(), std::size(expected));
  size_t i = 0;
  for (const auto& [key, kind] : kept) {
    EXPECT_EQ(key, expected[i].first) << "position " << i;
    EXPECT_EQ(kind, expected[i].second) << key;
    ++i;
  }
  // The numbers themselves are pinned, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(DATA_TYPE::INT), 0);
  EXPECT_EQ(static_cast<int>(DATA_TYPE::FLOAT), 1);
  EXPECT_EQ(static_cast<int>(DATA_TYPE::STRING), 2);
}

TEST_F(ChangeLogTest, KeptCategoriesAndNamesAreNeverRecorded) {
  DataDownLoad download("dl");
  // The setters file values under the category name plus _i, _s or _f by type; all three "dl"
  // categories are on the kept list.
  download.SetInt("game_config", 10004001);
  download.SetString("note", "x");
  download.SetFloat("f", 1.0f);
  EXPECT_EQ(Stored("dl_i"), R"({"game_config":10004001})") << "stored all the same";
  DataCommon common("common");
  common.SetString("country", "VN");  // a kept name, whatever its category
  // The filter applies to deletions as well as changes.
  AddDeletedKey("SyncUserId", "x");
  EXPECT_FALSE(IsNeedSync());
  EXPECT_EQ(LogText(), "");
}

TEST_F(ChangeLogTest, ChangesAndDeletionsOfOneName) {
  AddChangedKey("cr_i", "pg", 1);
  // A second change replaces the value and keeps the name's place, so pg stays ahead of heart.
  AddChangedKey("cr_i", "pg", 2);
  AddChangedKey("cr_i", "heart", 5);
  EXPECT_EQ(LogText(), R"(cr_i={"ch":{"pg":2,"heart":5}})");

  AddDeletedKey("cr_i", "pg");
  // Deleting takes the name out of "ch" and lists it in "del" once, however often it is repeated.
  AddDeletedKey("cr_i", "pg");
  EXPECT_EQ(LogText(), R"(cr_i={"ch":{"heart":5},"del":["pg"]})");
  // A new change cancels the deletion. The name returns at the end, behind heart, and "del" stays
  // as an empty list.
  AddChangedKey("cr_i", "pg", 3);
  EXPECT_EQ(LogText(), R"(cr_i={"ch":{"heart":5,"pg":3},"del":[]})");

  // Members are written in the order they came into being.
  AddDeletedKey("hot_1_i", "lvl");
  AddChangedKey("hot_1_i", "pc", 4);
  EXPECT_EQ(json::ToText(*dictDataSync().get("hot_1_i")), R"({"del":["lvl"],"ch":{"pc":4}})");

  // A category whose only change was deleted still counts.
  ClearSyncDatas();
  AddChangedKey("reg_1_i", "pc", 1);
  AddDeletedKey("reg_1_i", "pc");
  EXPECT_TRUE(IsNeedSync());
  EXPECT_EQ(LogText(), R"(reg_1_i={"ch":{},"del":["pc"]})");
  ClearSyncDatas();
  EXPECT_FALSE(IsNeedSync());
}

TEST_F(ChangeLogTest, CategoriesInTheOrderOfTheirFirstRecordAndValuesOfEveryKind) {
  // Held by shared pointer, so the score raised from 3 to 9 after recording is what gets written.
  auto achievement = std::make_shared<AchievementModel>(AchievementModel{4, 3, 0});
  AddChangedKey("hot_2_upgr", "6", UpgradeSnapshot{UpgradeModel{6, 2, std::nullopt, 1, 0}});
  AddChangedKey("cr_f", "total_money_s", 4.99f);
  AddChangedKey("achi", "4", achievement);
  AddChangedKey("hot_3_upgr", "1", UpgradeSnapshot{UpgradeModel{1, 3, "03/07/2024 18:05:09", 0, 2}});
  AddChangedKey("cr_s", "time_recovery", std::string("03/07/2024 18:05:09"));
  // Joins the existing cr_f entry in second place instead of opening a new one at the end. A whole
  // float keeps its decimal, 0.0, and 4.99f is written as 4.99 without the digits of a widened
  // double.
  AddChangedKey("cr_f", "other", 0.0f);
  achievement->score = 9;  // the log holds the live record
  EXPECT_EQ(LogText(),
            R"(hot_2_upgr={"ch":{"6":[6,2,null,1,0]}} cr_f={"ch":{"total_money_s":4.99,"other":0.0}} )"
            R"(achi={"ch":{"4":{"id":4,"score":9,"cls":0}}} hot_3_upgr={"ch":{"1":[1,3,"03/07/2024 18:05:09",0,2]}} )"
            R"(cr_s={"ch":{"time_recovery":"03/07/2024 18:05:09"}})");
}

}  // namespace
