/*
 * Checks the text DataSyncUtils builds from player data, either from logged changes alone
 * (ToJsonLite) or in full (ToJson). Tests write through DataManager and its parts, then compare
 * the result with a golden file as plain text, so a different key order or number format fails
 * too. The category list is checked separately, against map rows supplied by the hotel fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_upload.h"
#include "foundation/data/data_utils.h"
#include "foundation/hotels/hotel_table_fixture.h"
#include "support/golden.h"

namespace {

using data_test::DataTest;
using testing_support::ReadGolden;

class UploadTextTest : public DataTest {
 protected:
  // Fetches the manager first and then runs one frame, so a newly created manager has had that
  // frame before a test writes to it. Each call advances the engine again.
  DataManager& Manager() {
    DataManager* m = DataManager::Get();
    Step();
    return *m;
  }
};

TEST_F(UploadTextTest, ChangesOnlyAfterAGemChangeAndAnUpgradeClaim) {
  DataManager& m = Manager();
  m.SetGem(5);
  m.SetGem(12);  // the latest value only
  m.GetDataUpgrade(2)->SaveModel(std::make_shared<UpgradeModel>(UpgradeModel{6, 2, std::nullopt, 1, 0}));
  EXPECT_EQ(DataSyncUtils::ToJsonLite(), ReadGolden("foundation/data/golden/upload_changes.json"));
}

TEST_F(UploadTextTest, ChangesOnlyWithEveryKindOfValueAndDeletions) {
  DataManager& m = Manager();
  m.currency.SetTotalMoneySpent(4.99f);
  m.GetDataHotel(1)->SetTimeReward("03/07/2024 18:05:09");
  DataUtils::DeleteIntSync(*m.GetDataHotel(1), "old");  // a category that starts with a deletion
  m.GetDataHotel(1)->SetInt("lvl", 3);
  m.achievement.AddScore(4, 2, false);
  m.GetDataUpgrade(1)->SaveModel(std::make_shared<UpgradeModel>(UpgradeModel{3, 2, "03/08/2024 09:00:00", 0, 1}));
  m.achievement.AddScore(4, 1, false);  // the live record goes out as it is at upload time
  EXPECT_EQ(DataSyncUtils::ToJsonLite(), ReadGolden("foundation/data/golden/upload_changes_kinds.json"));
}

// Hotels 1 and 2 in region 1, hotel 3 in region 2.
class FullTextTest : public UploadTextTest {
 protected:
  // Hotel and region categories come from these rows, so they must be in place before a test asks
  // for the list.
  FullTextTest() { hotel_test::UseMapRows({hotel_test::Row(1, 1), hotel_test::Row(2, 1), hotel_test::Row(3, 2)}); }
};

TEST_F(FullTextTest, CategoriesInTheirOrder) {
  Manager();
  std::vector<std::string> expected = {"cr_i", "cr_s", "cr_f", "achi"};
  for (const char* item : {"achi", "dt_data", "lvl", "tutorial"})
    for (const char* suffix : {"_i", "_s", "_f"}) expected.push_back(std::string(item) + suffix);
  for (int h = 1; h <= 3; ++h) {
    const std::string hotel = "hot_" + std::to_string(h);
    // Hotel and region groups run _i, _f, _s, while the groups above run _i, _s, _f; the
    // comparison is order-sensitive, so the loops must keep both orders.
    for (const std::string& base : {hotel, hotel + "_upgr"})
      for (const char* suffix : {"_i", "_f", "_s"}) expected.push_back(base + suffix);
    expected.push_back(hotel + "_upgr");
    for (const char* suffix : {"_i", "_f", "_s"}) expected.push_back(hotel + "_lvlstg" + suffix);
  }
  for (const char* region : {"reg_1", "reg_2"})
    for (const char* suffix : {"_i", "_f", "_s"}) expected.push_back(std::string(region) + suffix);
  // The fixed part is 4 + 4 * 3 = 16 names, a hotel adds 3 + 3 + 1 + 3 = 10 and a region 3, so 16
  // + 30 + 6 = 52.
  EXPECT_EQ(expected.size(), 52u);
  EXPECT_EQ(DataSyncUtils::GetAllDatasCategory(), expected);

  hotel_test::UseMapRows({hotel_test::Row(1, 1), hotel_test::Row(1, 1)});
  EXPECT_EQ(DataSyncUtils::GetAllDatasCategory().size(), 16u + 10u + 3u) << "a repeated hotel is listed once";
}

TEST_F(FullTextTest, EverythingWithItsOwnNesting) {
  DataManager& m = Manager();
  m.SetGem(12);
  m.currency.SetTotalMoneySpent(1.5f);
  m.achievement.AddScore(4, 3, false);
  m.tutorial.SetString("step", "map_1");
  m.SetLevelStage(7, 2);
  m.GetDataHotel(2)->SetLevel(5);
  m.GetDataHotel(2)->SetUnLock(1);
  m.GetDataUpgrade(2)->SaveModel(std::make_shared<UpgradeModel>(UpgradeModel{6, 2, "03/07/2024 18:05:09", 0, 1}));
  m.GetDataHotel(3)->dataLevelStage.SetInt("4", 3);
  m.SetCoinRegion(1, 50);
  m.common.SetInt("rate", 1);  // not in the full text
  m.download.SetInt("dl", 3);  // nor this
  const std::string text = DataSyncUtils::ToJson();
  EXPECT_EQ(text, ReadGolden("foundation/data/golden/upload_full.json"));
  // Categories nobody wrote to are present as well: the text has 52 top-level entries although
  // only a few were filled.
  EXPECT_EQ(json::Parse(text).size(), 52u);
}

TEST_F(UploadTextTest, ChangesOnlyOfAnEmptyLogIsAnEmptyObject) { EXPECT_EQ(DataSyncUtils::ToJsonLite(), "{}"); }

}  // namespace
