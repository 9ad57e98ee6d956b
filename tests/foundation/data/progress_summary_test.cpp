/*
 * Checks the short account of progress that is built for two sides, the server's copy and the
 * local data. The server side works from the texts it is handed and must leave the store, the
 * change log and the hotel cache as they were. The local side reads the manager's items and the
 * stored sync time, and moves old region coins into hotel 1 on the way. Both pick the last
 * unlocked hotel in the order of the map rows that the fixture sets up.
 */
#include <gtest/gtest.h>

#include <string>

#include "data_test_support.h"
#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_summary.h"
#include "foundation/hotels/hotel_table_fixture.h"
#include "platform/core/application.h"

namespace {

using data_test::DataTest;
using DataSyncUtils::GetLocalData;
using DataSyncUtils::GetServerData;

// Puts all fields into one text, so that a single comparison covers them; the quotes make empty
// texts visible.
std::string Summary(const ChooseDataModel& m) {
  return "hotel " + std::to_string(m.hotelId) + " region " + std::to_string(m.regionId) + " '" + m.hotelName +
         "' level " + std::to_string(m.level) + " coin " + std::to_string(m.coin) + " gem " + std::to_string(m.gem) +
         " device '" + m.device + "' time '" + m.time + "'";
}

// Hotels 1 and 2 in region 1, hotel 3 in region 2.
class ProgressSummaryTest : public DataTest {
 protected:
  ProgressSummaryTest() {
    DataManager::Get();
    Step();
    hotel_test::UseMapRows({hotel_test::Row(1, 1), hotel_test::Row(2, 1), hotel_test::Row(3, 2)});
  }
};

TEST_F(ProgressSummaryTest, TheServerCopyIsReadFromItsOwnTexts) {
  // Each member is JSON text inside JSON, hence the doubled escapes. In the second case hotel 3
  // has unlock 0, so hotel 2 wins with its 90 coins. Old region coins count for hotel 1 alone: 55
  // from reg_1_i replaces its 0, but reg_2_i adds nothing to hotel 3. In the last case hot_2_i is
  // an object, not a text, and stops the reading after gems and hotel 1.
  struct Case {
    const char* name;
    const char* allDatas;
    const char* summary;
  } cases[] = {
      {"no hotel text", R"({"cr_i":"{\"pg\":40}"})", "hotel 1 region 1 '' level 0 coin 0 gem 40 device '' time ''"},
      {"the last unlocked hotel",
       R"({"hot_1_i":"{\"lvl\":40,\"pc\":7}","hot_2_i":"{\"lvl\":3,\"unlock\":1,\"pc\":90}",)"
       R"("hot_3_i":"{\"lvl\":2,\"unlock\":0,\"pc\":5}"})",
       "hotel 2 region 1 'Harbour Lodge' level 3 coin 90 gem 0 device '' time ''"},
      {"the first row needs no unlock; level 0 shows 1", R"({"hot_1_i":"{\"pc\":7}"})",
       "hotel 1 region 1 'Sunny Bay Hotel' level 1 coin 7 gem 0 device '' time ''"},
      {"hotel 1 takes the old region coins", R"({"hot_1_i":"{\"pc\":0}","reg_1_i":"{\"pc\":55}"})",
       "hotel 1 region 1 'Sunny Bay Hotel' level 1 coin 55 gem 0 device '' time ''"},
      {"a region of another hotel", R"({"hot_3_i":"{\"unlock\":1}","reg_2_i":"{\"pc\":55}"})",
       "hotel 3 region 2 'Mountain Resort' level 1 coin 0 gem 0 device '' time ''"},
      {"null and empty hotel texts", R"({"hot_1_i":null,"hot_2_i":"","cr_i":""})",
       "hotel 1 region 1 '' level 0 coin 0 gem 0 device '' time ''"},
      {"a text that is not JSON", "{oops", "hotel 0 region 0 '' level 0 coin 0 gem 0 device '' time ''"},
      {"an error part way: the summary so far",
       R"({"cr_i":"{\"pg\":9}","hot_1_i":"{\"unlock\":1}","hot_2_i":{"unlock":1}})",
       "hotel 1 region 1 'Sunny Bay Hotel' level 1 coin 0 gem 9 device '' time ''"},
  };
  DataManager& m = *DataManager::Get();
  // Local progress disagrees with the cases on purpose: a summary that looked at it would show 3
  // gems or hotel 2 in the first case.
  m.SetGem(3);
  m.GetDataHotel(2)->SetUnLock(1);
  const std::string before = StoreDump();
  const std::string logBefore = LogText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    // Looking up an uncached hotel through the manager would make this number grow.
    const size_t hotelsCached = m.dictDataHotels.size();
    EXPECT_EQ(Summary(GetServerData(c.allDatas, nullptr)), c.summary);
    EXPECT_EQ(StoreDump(), before) << "read only";
    EXPECT_EQ(LogText(), logBefore);
    EXPECT_EQ(m.dictDataHotels.size(), hotelsCached);
  }
  EXPECT_EQ(log().Errors().size(), 1u) << "the last case logs its error";
}

TEST_F(ProgressSummaryTest, TheReplyGivesDeviceAndTime) {
  // The device name lies in a text that needs a second parse, while the time is a plain member.
  const json::Value reply = json::Parse(
      R"({"other_info":"{\"device_name\":\"Pixel 7\",\"os\":\"a\"}","last_time_sync":"2024/03/07 10:00:00"})");
  const ChooseDataModel m = GetServerData("{}", &reply);
  EXPECT_EQ(m.device, "Pixel 7");
  EXPECT_EQ(m.time, "2024/03/07 10:00:00");
  const json::Value bare = json::Parse(R"({"last_time_sync":"t"})");
  EXPECT_EQ(GetServerData("{}", &bare).device, "");
}

TEST_F(ProgressSummaryTest, TheLocalSide) {
  engine::Application::SetDeviceName("Test Phone");
  DataManager& m = *DataManager::Get();
  m.SetGem(25);
  store().SetString("SyncLastTime", "2024/03/07 09:00:00");
  EXPECT_EQ(Summary(GetLocalData()),
            "hotel 1 region 0 'Sunny Bay Hotel' level 1 coin 0 gem 25 device 'Test Phone' time '2024/03/07 09:00:00'")
      << "nothing unlocked: hotel 1";

  m.SetCoinRegion(1, 30);
  m.GetDataHotel(1)->SetLevel(12);
  EXPECT_EQ(GetLocalData().coin, 30) << "the old region coins move into hotel 1";
  EXPECT_EQ(GetLocalData().level, 12);

  // Hotel 2 stays locked, so this also shows that a gap does not end the search for the last
  // unlocked row.
  m.GetDataHotel(3)->SetUnLock(1);
  m.GetDataHotel(3)->SetLevel(4);
  m.SetCoin(3, 80);
  const ChooseDataModel local = GetLocalData();
  EXPECT_EQ(local.hotelId, 3);
  EXPECT_EQ(local.hotelName, "Mountain Resort");
  EXPECT_EQ(local.level, 4);
  EXPECT_EQ(local.coin, 80);
}

}  // namespace
