/*
 * Checks the questions the game asks about hotels: which is newest, which can be played, what its
 * neighbours and level count are, and whether its content needs a download. Answers combine the
 * map table, the content table and the player's stored unlock flags, levels and installed
 * versions, which tests fill through the hotel fixture. Several cases pin down fallbacks for
 * missing rows or tables, and places where two similar queries read the unlock flag differently.
 */
#include <gtest/gtest.h>

#include <optional>

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "hotel_table_fixture.h"
#include "screens/downloads/bundle_game_play_manager.h"
#include "support/engine_fixture.h"

namespace {

using namespace hotel_test;

class HotelQueriesTest : public testing_support::EngineTest {
 protected:
  HotelQueriesTest() {
    DataManager::Get();
    Step();
  }
  // Turns a missing row into -999, an id no test row has, so cases can list "none" as a plain
  // number.
  static int Id(const std::optional<MapData>& row) { return row ? row->hotel_id : -999; }
};

TEST_F(HotelQueriesTest, NewestPlayableNeedsInstalledContentWhileNewestUnlockedDoesNot) {
  UseMapRows({Row(1, 1), Row(2, 1), Row(3, 2), Row(4, 2)});
  UseContentRows({{2, 10004001}, {3, 10004001}, {4, 10004001}});
  Unlock(1);
  Unlock(2);
  Unlock(3);
  // Only hotel 2 gets its content. Hotel 3 is unlocked but not installed, so the newest playable
  // hotel is 2 while the newest unlocked one is 3.
  Install(2, 10004001);

  const MapData newest = HotelDataManager::GetNewestMapDataCanPlay();
  EXPECT_EQ(newest.hotel_id, 2);
  EXPECT_EQ(newest.region_id, 1);
  EXPECT_EQ(newest.total_level, 0) << "a new row holding only hotel and region";
  EXPECT_EQ(GameUtils::GetNewestHotelId(), 3);
  EXPECT_TRUE(HotelDataManager::CanPlayNow(1)) << "no content row: nothing to download";
  EXPECT_TRUE(HotelDataManager::CanPlayNow(2));
  EXPECT_FALSE(HotelDataManager::CanPlayNow(3)) << "unlocked, content not installed";
  EXPECT_FALSE(HotelDataManager::CanPlayNow(4)) << "locked";
}

TEST_F(HotelQueriesTest, ANewPlayerHasHotelOne) {
  UseMapRows({Row(1, 1), Row(2, 1)});
  EXPECT_EQ(HotelDataManager::GetNewestMapDataCanPlay().hotel_id, 1);
  EXPECT_EQ(HotelDataManager::GetNewestMapDataCanPlay().region_id, 1);
  EXPECT_EQ(GameUtils::GetNewestHotelId(), 1);
  // The stored flag is still 0 here, as the check on UnLock() shows; hotel 1 counts as unlocked
  // regardless.
  EXPECT_TRUE(HotelDataManager::IsUnLock(1)) << "before SetUnlockHotel1";
  EXPECT_FALSE(HotelDataManager::IsUnLock(2));
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->UnLock(), 0);

  HotelDataManager::SetUnlockHotel1();
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->UnLock(), 1);
  // A 2 in storage shows that SetUnlockHotel1 does not simply write 1 over whatever is there.
  Unlock(1, 2);
  HotelDataManager::SetUnlockHotel1();
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->UnLock(), 2) << "only a 0 is raised";
}

TEST_F(HotelQueriesTest, WithoutTablesEveryQueryFallsBack) {
  EXPECT_EQ(HotelDataManager::GetNewestMapDataCanPlay().hotel_id, 1);
  EXPECT_EQ(GameUtils::GetNewestHotelId(), 1);
  EXPECT_FALSE(HotelDataManager::GetMapDataById(1));
  // Without a row the level count falls back to 40, the same answer as for a hotel absent from a
  // loaded table.
  EXPECT_EQ(HotelDataManager::GetTotalLevel(1), 40);
  EXPECT_FALSE(HotelDataManager::FindNextMapData(1));
  EXPECT_FALSE(BundleGamePlayManager::NeedDownload(1));
  EXPECT_FALSE(BundleGamePlayManager::IsDownloaded(1));
}

TEST_F(HotelQueriesTest, UnlockFlagsOtherThanOne) {
  UseMapRows({Row(1, 1), Row(2, 1), Row(3, 1)});
  UseContentRows({{3, 5}});
  Install(3, 5);
  // Hotel 3 has its content installed, so the flag value 2 alone decides these results. Both
  // newest-hotel queries pass it over, although CanPlayNow accepts it.
  Unlock(3, 2);
  EXPECT_FALSE(HotelDataManager::IsUnLock(3)) << "only 1 unlocks";
  EXPECT_TRUE(HotelDataManager::CanPlayNow(3)) << "any value but 0";
  EXPECT_EQ(GameUtils::GetNewestHotelId(), 1);
  EXPECT_EQ(HotelDataManager::GetNewestMapDataCanPlay().hotel_id, 1);
}

TEST_F(HotelQueriesTest, RowsNeighboursAndLevelCounts) {
  UseMapRows({Row(1, 1, 30), Row(2, 1, 45), Row(5, 2, 50)});
  struct Case {
    int hotel;
    int prev, next;  // -999: none
  } cases[] = {{1, 1, 2}, {2, 1, 5}, {5, 2, 5}, {3, -999, -999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotel);
    EXPECT_EQ(Id(HotelDataManager::FindPrevMapData(c.hotel)), c.prev);
    EXPECT_EQ(Id(HotelDataManager::FindNextMapData(c.hotel)), c.next);
  }
  EXPECT_EQ(HotelDataManager::GetTotalLevel(2), 45);
  EXPECT_EQ(HotelDataManager::GetTotalLevel(3), 40) << "a hotel missing from the table";
  EXPECT_EQ(Id(HotelDataManager::GetMapDataById(5)), 5);

  auto hotel2 = HotelDataManager::GetMapDataById(2);
  // Hotel 2 has 45 levels: a stored level of 44 is not complete, 45 is.
  DataManager::Get()->GetDataHotel(2)->SetLevel(44);
  EXPECT_FALSE(HotelDataManager::IsCompleteAllLevel(hotel2));
  DataManager::Get()->GetDataHotel(2)->SetLevel(45);
  EXPECT_TRUE(HotelDataManager::IsCompleteAllLevel(hotel2));
  EXPECT_FALSE(HotelDataManager::IsCompleteAllLevel(std::nullopt));
  EXPECT_EQ(GameUtils::GetHotelName(5), "hotel5") << "the term itself while it has no translation";
}

TEST_F(HotelQueriesTest, FeatureRuleIsMetOnceLevelMinusOneIsPassed) {
  struct Case {
    const char* name;
    int unlock, level;
    std::optional<UnlockData> rule;
    // The rule is met when the hotel is unlocked and the stored level is at least the required one
    // minus 1: for 10, level 9 passes and 8 does not. For 0 the bound is -1, so level 0 passes.
    bool met;
  } cases[] = {
      {"level 9 of 10", 1, 9, UnlockData(1, 1, 10), true},   {"level 8 of 10", 1, 8, UnlockData(1, 1, 10), false},
      {"hotel locked", 0, 20, UnlockData(1, 1, 10), false},  {"any unlock value", 3, 9, UnlockData(1, 1, 10), true},
      {"level 0 rule", 1, 0, UnlockData(1, 1, 0), true},     {"level 1 rule", 1, 0, UnlockData(1, 1, 1), true},
      {"region not read", 1, 9, UnlockData(7, 1, 10), true}, {"missing rule", 1, 99, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hotel = DataManager::Get()->GetDataHotel(1);
    hotel->SetUnLock(c.unlock);
    hotel->SetLevel(c.level);
    EXPECT_EQ(GameUtils::IsFeatureUnlocked(c.rule), c.met);
  }
}

TEST_F(HotelQueriesTest, ContentQueries) {
  UseContentRows({{1, 10004000}, {2, 0}, {3, 10004002}});
  Install(2, 10004000);
  struct Case {
    const char* name;
    int hotel;
    int stored;
    // NeedDownload tells whether the hotel has content with a version other than 0 and stays true
    // after installation; IsDownloaded adds that something is stored, even a version unlike the
    // row's, such as 1 against 10004002.
    bool need, downloaded;
  } cases[] = {
      {"no row", 9, 0, false, false},
      {"version 0, whatever is stored", 2, 10004000, false, false},
      {"not installed", 3, 0, true, false},
      {"installed", 3, 1, true, true},
      {"hotel 1 with a row", 1, 10004000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A stored value of 0 writes nothing. Installed versions carry over between cases, so "not
    // installed" has to come before "installed" for hotel 3.
    if (c.stored) Install(c.hotel, c.stored);
    EXPECT_EQ(BundleGamePlayManager::NeedDownload(c.hotel), c.need);
    EXPECT_EQ(BundleGamePlayManager::IsDownloaded(c.hotel), c.downloaded);
  }
}

}  // namespace
