#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data_test_support.h"
#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_upload.h"
#include "foundation/data/data_utils.h"
#include "support/golden.h"

namespace {

using data_test::DataTest;
using testing_support::ReadGolden;

class UploadTextTest : public DataTest {
 protected:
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

TEST_F(UploadTextTest, ChangesOnlyOfAnEmptyLogIsAnEmptyObject) { EXPECT_EQ(DataSyncUtils::ToJsonLite(), "{}"); }

}  // namespace
