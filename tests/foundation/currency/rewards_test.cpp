/*
 * Applies rewards through GameUtils and checks the balances, bus events and analytics that follow.
 * Adding goes on top of a balance and resolves hotel -1 to the newest unlocked hotel, while
 * forcing replaces the balance, skips negative amounts and takes the hotel number as given. Forced
 * hotel data goes further: it rewrites the stored hotel, drops the cache and reloads a playable
 * hotel before the map event fires. The last test fixes the two icon lookups, which differ for
 * some kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "currency_test_support.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_table_fixture.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/utils/game_utils_rewards.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "platform/resources/paths.h"
#include "screens/resources/resource_manager.h"
#include "support/archive_builder.h"
#include "support/temp_dir.h"

namespace {

using currency_test::CurrencyTest;
using S = std::vector<std::string>;

GameRewardItem Reward(RewardType type, int number, int hotelId = 0) {
  GameRewardItem r(type, number, 0, 0);
  r.hotel_id = hotelId;
  return r;
}

class RewardsTest : public CurrencyTest {
 protected:
  RewardsTest() {
    // Stored moments keep whole seconds: start on one so periods read back exactly.
    driver().wallClock().SetLocal(*engine::DateTime::FromParts(2024, 3, 7, 14, 0, 0));
    // Three hotels are known and 2 is the newest unlocked, so a coin reward for hotel -1 must land
    // in hotel 2.
    hotel_test::UseMapRows({hotel_test::Row(1, 1), hotel_test::Row(2, 1), hotel_test::Row(3, 2)});
    hotel_test::Unlock(2);
  }
};

// Mixes quiet and raised rewards in one record, so the numbers after @ show the order across kinds
// as well as within one.
TEST_F(RewardsTest, AddingEachKindOfReward) {
  Begin();
  GameUtils::SaveGameRewardItem(Reward(RewardType::Coin, 40, -1), false);
  GameUtils::SaveGameRewardItem(Reward(RewardType::Coin, 5, 3), true);
  GameUtils::SaveGameRewardItem(Reward(RewardType::Gem, 7), true);
  GameUtils::SaveGameRewardItem(Reward(RewardType::Genie, 2), false);
  GameUtils::SaveGameRewardItem(Reward(RewardType::DoubleIncome, -1), true);  // negative amounts apply too
  GameUtils::SaveGameRewardItem(Reward(RewardType::InfiniteLives, 600), false);
  // These kinds have no balance here: they must neither store nor send anything, nor fail.
  for (RewardType t : {RewardType::NMC, RewardType::NMT, RewardType::NSC, static_cast<RewardType>(42)})
    GameUtils::SaveGameRewardItem(Reward(t, 9), true);

  EXPECT_EQ(CurrencyManager::GetCoin(2), 40) << "hotel -1: the newest unlocked hotel";
  EXPECT_EQ(CurrencyManager::GetCoin(3), 5);
  EXPECT_EQ(CurrencyManager::GetGem(), 7);
  // Booster counts start at 3, so Genie is 3 + 2 = 5 and DoubleIncome 3 - 1 = 2.
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Genie), 5);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::DoubleIncome), 2);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::InfiniteLives), 3) << "the booster count is not touched";
  EXPECT_EQ(HeartManager::GetUnlimitTime(), 600);
  EXPECT_EQ(Sent(), (S{"CoinChange", "CoinChange", "GemChange", "BoostEarn", "BoostEarn"}));
  // The first coin reward is quiet, so the one coin event follows two analytics events. The gem
  // event comes before its own and is tagged 2 as well. Genie is quiet but sends the fourth
  // analytics event, so DoubleIncome is heard at 4.
  EXPECT_EQ(Heard(), (S{"Coin@2", "Gem@2", "Boost@4", "Unlimit@5"})) << "unlimited lives announce themselves";
}

TEST_F(RewardsTest, AListSharesOneDictionary) {
  AnalyticsParams params{{"change_type", "DAILY_BONUS"}};
  // The coin reward comes first and writes hotel_id=1 into the shared dictionary, which the gem
  // event then sends too. The order of the list therefore changes what is reported.
  GameUtils::SaveListGameRewardItem({Reward(RewardType::Coin, 10, 1), Reward(RewardType::Gem, 2)}, true, &params);
  EXPECT_EQ(analytics().events().back().name, "GemChange");
  EXPECT_EQ(LastParams(), (S{"change_type='DAILY_BONUS'", "level='001_001_001'", "value_change=2", "value_after=2",
                             "value_before=0", "hotel_id=1", "step='[]'", "is_test='0'"}));
}

TEST_F(RewardsTest, ForcingValues) {
  CurrencyManager::SetGem(50, false);
  Begin();
  // Zero is a real value to force; only negative amounts mean "leave it alone".
  GameUtils::SaveForceGameReward(Reward(RewardType::Gem, 0), false);
  EXPECT_EQ(CurrencyManager::GetGem(), 0);
  EXPECT_EQ(Heard(), S{"Gem@0"}) << "the gem event fires whatever the flag";

  // Unlike adding, forcing does not turn -1 into the newest hotel: the coins go to a record of
  // their own and hotel 2 stays at 0.
  GameUtils::SaveForceGameReward(Reward(RewardType::Coin, 30, -1), true);
  EXPECT_EQ(DataManager::Get()->GetDataHotel(-1)->Coins(), 30) << "written under hotel -1";
  EXPECT_EQ(CurrencyManager::GetCoin(2), 0);

  GameUtils::SaveForceGameReward(Reward(RewardType::SuperMachines, 8), false);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::SuperMachines), 8);
  EXPECT_EQ(LastParams(),
            (S{"level='001_001_001'", "value_change=8", "value_after=8", "value_before=3", "step='[]'", "is_test='0'"}))
      << "no dictionary of the caller reaches a forced booster";

  GameUtils::SaveForceGameReward(Reward(RewardType::InfiniteLives, 120), false);
  EXPECT_EQ(HeartManager::GetUnlimitTime(), 120);

  Begin();
  // A negative amount skips the reward entirely, with no write, no event and no analytics even
  // though the flag is on.
  for (RewardType t : {RewardType::Coin, RewardType::Gem, RewardType::Rocket, RewardType::InfiniteLives})
    GameUtils::SaveForceGameReward(Reward(t, -1, 2), true);
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Rocket), 3);

  // A missing list and an empty one are both accepted and do nothing.
  GameUtils::SaveForceListGameRewardData(std::nullopt);
  GameUtils::SaveForceListGameRewardData(std::vector<GameRewardItem>{});
  EXPECT_TRUE(Sent().empty());
  GameUtils::SaveForceListGameRewardData(std::vector{Reward(RewardType::Rocket, 1), Reward(RewardType::Gem, 4)});
  EXPECT_EQ(Heard(), (S{"Boost@0", "Gem@1"})) << "with events";
  EXPECT_EQ(Sent(), (S{"BoostForceSet", "GemForceSet"}));
}

TEST_F(RewardsTest, ForcedHotelStatesThenTheNewestPlayableHotelIsReloaded) {
  hotel_test::UseContentRows({{2, 10004001}});
  // Only hotel 2 gets installed content, so the reload has to pass over hotel 3 although that one
  // is unlocked below.
  hotel_test::Install(2, 10004001);
  // Hotel 2's installed atlas, so that its reload shows in the resource loader.
  testing_support::TempDir persistent;
  const std::filesystem::path savedPersistent = engine::Paths::PersistentDataPath();
  engine::Paths::SetPersistentDataPath(persistent.path());
  // The persistent path is global, so it is put back however the test ends. Declared after the
  // temporary directory, this object is destroyed first, and the path stops pointing there before
  // the directory object goes.
  struct Restore {
    std::filesystem::path path;
    ~Restore() { engine::Paths::SetPersistentDataPath(path); }
  } restore{savedPersistent};
  testing_support::ArchiveBuilder()
      .Atlas("atlas2", {"hotel2_room"})
      .Write(persistent.path() / "GamePlayData/Hotel/Hotel2/atlas2");
  auto* level = eng().CreateObject("level")->AddComponent<GamePlay::GamePlayManager>();
  level->objGamePlay = eng().CreateObject("floor");
  auto* data = GamePlay::GamePlayDataManager::Instance();
  auto* resources = GamePlay::ResourceManager::Instance();
  DataManager& m = *DataManager::Get();
  // Coins and unlock state get values that the forced data marks with -1, to show that both are
  // kept.
  m.GetDataHotel(3)->SetCoins(9);
  m.GetDataHotel(3)->SetUnLock(1);
  auto cached = m.GetDataHotel(3);

  // Taken while the map event is being delivered, not after the call: listeners may rely on the
  // new hotel being current, parsed and loaded, and on the old floor being gone.
  struct AtTheEvent {
    int current = 0, parsed = 0;
    bool floorDropped = false, loaded = false;
  } seen;
  struct Listener : engine::Component {
    std::function<void()> then;
    void OnMap(const OnMapChangeEvent&) { then(); }
  };
  auto* listener = eng().CreateObject("listener")->AddComponent<Listener>();
  listener->then = [&] {
    seen = {GamePlay::GamePlayManager::currentHotel.get(), data->parsedHotel, !level->objGamePlay,
            resources->GetSpriteGameplay("hotel2_room") != nullptr};
  };
  EventManager::Subscribe(listener, &Listener::OnMap);
  Begin();
  // Level 12 is written; the -1 entries leave the 9 coins and the unlock state 1 as they were.
  GameUtils::SaveForceHotelData(std::vector<HotelEmailData>{{3, 12, -1, 0, 0, -1, 0}});

  EXPECT_EQ(m.GetDataHotel(3)->Level(), 12);
  EXPECT_EQ(m.GetDataHotel(3)->Coins(), 9);
  EXPECT_EQ(m.GetDataHotel(3)->UnLock(), 1);
  EXPECT_NE(m.GetDataHotel(3), cached) << "the hotel cache was dropped";
  // The event names hotel 2, the one reloaded, not hotel 3, whose data was forced.
  EXPECT_EQ(Heard(), S{"Map@0{2,0}"}) << "no balance event, no analytics";
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(seen.current, 2) << "hotel 3's content is not installed";
  EXPECT_TRUE(seen.floorDropped) << "the old hotel's floor is gone";
  EXPECT_EQ(seen.parsed, 2);
  EXPECT_TRUE(seen.loaded) << "hotel 2's atlas was loaded";

  Begin();
  // Here the level is -1 and kept, while an unlock state of 0 is a real value and is written.
  GameUtils::SaveForceHotelData(std::vector<HotelEmailData>{{1, -1, 500, 0, 0, 0, 0}});
  EXPECT_EQ(m.GetDataHotel(1)->Coins(), 500);
  EXPECT_EQ(m.GetDataHotel(1)->UnLock(), 0);
  GameUtils::SaveForceHotelData(std::nullopt);
  GameUtils::SaveForceHotelData(std::vector<HotelEmailData>{});
  // One event for three calls: the missing list and the empty one cause no reload either.
  EXPECT_EQ(Heard(), S{"Map@0{2,0}"}) << "an empty list does nothing";
}

// The two lookups differ for Genie and InfiniteLives. For a kind without an icon, GetIconName
// returns an empty string, but GetRewardIcon falls back to "gem". Coins carry the hotel number,
// with -1 resolved to hotel 2.
TEST_F(RewardsTest, IconNames) {
  struct Case {
    RewardType type;
    int hotel;
    const char* icon;
    const char* rewardIcon;
  } cases[] = {
      {RewardType::Coin, -1, "coin2", "coin2"},
      {RewardType::Coin, 3, "coin3", "coin3"},
      {RewardType::Gem, 0, "gem", "gem"},
      {RewardType::SuperStaff, 0, "boost_superstaff", "boost_superstaff"},
      {RewardType::Rocket, 0, "icon_small_rocket", "icon_small_rocket"},
      {RewardType::Genie, 0, "boost_gin", "icon_small_jinn"},
      {RewardType::SuperMachines, 0, "boost_machine", "boost_machine"},
      {RewardType::DoubleIncome, 0, "boost_doubleprofit", "boost_doubleprofit"},
      {RewardType::InfiniteLives, 0, "ininity-heart", "icon_small_life"},
      {RewardType::NMC, 0, "iconCus", "gem"},
      {RewardType::NMT, 0, "iconTime", "gem"},
      {RewardType::NSC, 0, "boost_second_chance", "gem"},
      {static_cast<RewardType>(11), 0, "", "gem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    GameRewardItem r = Reward(c.type, 1, c.hotel);
    EXPECT_EQ(r.GetIconName(), c.icon);
    EXPECT_EQ(GameUtils::GetRewardIcon(r), c.rewardIcon);
  }
  EXPECT_TRUE(log().Contains("iconName coin2"));
}

}  // namespace
