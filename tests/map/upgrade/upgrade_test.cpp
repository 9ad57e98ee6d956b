// The upgrade rules: the configuration of a hotel and its fall-backs, the
// row in effect for gameplay, the unlock level and the life cycle of an
// item from buying to the claimed delivery.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/tables/table_manager.h"
#include "level/game_play_manager.h"
#include "map/upgrade/upgrade_actions.h"
#include "map/upgrade/upgrade_manager.h"
#include "map/upgrade/upgrade_rules.h"
#include "map/upgrade/upgrade_utils.h"
#include "platform/engine/component.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"
#include "upgrade_test_support.h"

namespace {

using Kind = UpgradeOutcome::Kind;
using namespace upgrade_test;

// Hotel 1: a desk (levels 1 to 3, the third travelling 120 s), rooms (room_1
// listed, room_2 and room_3 following it) whose level 2 travels 60 s, and a
// sofa unlocked at level 6.
std::shared_ptr<UpgradeConfig> Config(int exchangeRate = 20) {
  auto config = std::make_shared<UpgradeConfig>();
  // Coins that one gem stands for when missing coins are paid with gems. A caller passes 0 to get
  // a configuration without that exchange.
  config->exchangeRate = exchangeRate;
  UpgradeData desk3 = Row(1, "checkin_desk", 3, 800, 3, 120);
  // Gems that end this level's delivery early, on top of the 3 it costs to buy: a balance of 13
  // gems covers both.
  desk3.gemDelivery = 10;
  config->data = {Row(1, "checkin_desk", 1), Row(1, "checkin_desk", 2, 300, 0, 0), desk3};
  UpgradeData room1 = Row(2, "room_1", 1), room2 = Row(2, "room_1", 2, 200, 0, 60);
  // Ids of the hidden rows below. They are the link by which a lookup of room_2 or room_3 ends at
  // room_1, so they must match the ids given there, and both levels carry them since either can be
  // in effect.
  room1.targetIds = room2.targetIds = {3, 4};
  room1.checkinPrice = 10;
  // The levels differ in price and the hidden rows set none, so a price of 10 read as room_2
  // points to level 1 of room_1.
  room2.checkinPrice = 14;
  UpgradeData hidden2 = Row(3, "room_2", 1), hidden3 = Row(4, "room_3", 1);
  hidden2.hide = hidden3.hide = 1;
  config->data.insert(config->data.end(), {room1, room2, hidden2, hidden3});
  for (int level = 1; level <= 3; ++level) {
    UpgradeData sofa = Row(5, "lobby_sofa", level, 100 * level);
    sofa.unlockAt = 6;
    config->data.push_back(sofa);
  }
  return config;
}

// Runs on the hand-made configuration above instead of a file. An item that was not touched stands
// at level 1, so its first purchase buys level 2: 300 coins for the desk, 200 for room_1.
class UpgradeTest : public testing_support::EngineTest {
 protected:
  // Stored under hotel 1 in the manager's own table, so GetUpgradeDatas(1) hands out this object.
  // A test that needs other rules replaces the entry before its first lookup.
  UpgradeTest() { UpgradeManager::dictUpgradeConfig.get()[1] = Config(); }

  static std::vector<int> Claimable() {
    std::vector<int> ids;
    for (const UpgradeData& row : UpgradeUtils::GetListItemsNeedClaim(1)) ids.push_back(row.id);
    return ids;
  }
  // Works from the row of the stored level and the one after it. At the last level there is no
  // next row, so the current one is passed twice. The stored level itself must have a row, as that
  // result is dereferenced unchecked.
  static Upgrade_State State(int id) {
    const UpgradeConfig& config = *UpgradeManager::GetUpgradeDatas(1);
    const UpgradeData current = *UpgradeRules::RowById(config, id, Model(id)->level);
    return UpgradeRules::GetUpgradeState(1, current,
                                         UpgradeRules::RowById(config, id, Model(id)->level + 1).value_or(current));
  }
  // Moves only the wall clock and runs no frame, which is enough because deliveries are measured
  // against that clock.
  void Wait(int seconds) { driver().wallClock().Jump(engine::TimeSpan::FromWholeSeconds(seconds)); }
};

TEST_F(UpgradeTest, AHiddenItemAnswersWithTheVisibleItemThatNamesItAndItsStoredLevel) {
  EXPECT_EQ(InEffect("room_3"), 1);
  EXPECT_EQ(UpgradeManager::GetUpgradeData("room_2", -1)->checkinPrice, 10) << "-1 is the current hotel";
  Balance(1000, 0);
  // The stored level rises with the purchase, while the row in effect stays behind until the
  // delivery is claimed. The lookups below follow that gap through the hidden names.
  ASSERT_EQ(UpgradeActions::Buy(1, 2).kind, Kind::Done);
  EXPECT_EQ(InEffect("room_2"), 1) << "the bought level travels 60 s";
  Wait(61);
  EXPECT_EQ(InEffect("room_2"), 1) << "and counts only once claimed";
  ASSERT_EQ(UpgradeActions::Claim(1, 2).kind, Kind::Done);
  EXPECT_EQ(InEffect("room_2"), 2);
  EXPECT_EQ(InEffect("room_3"), 2);
  // No row names this item, and InEffect turns the missing row into 0.
  EXPECT_EQ(InEffect("attic"), 0);
}

TEST_F(UpgradeTest, TheUnlockLevelComesFromTheItemsRowsAndGatesItsUpgrades) {
  EXPECT_EQ(UpgradeManager::GetLevelUnlock("lobby_sofa", 1), 6);
  EXPECT_EQ(UpgradeManager::GetLevelUnlock("attic", 1), -1);
  EXPECT_EQ(UpgradeManager::GetLevelUnlock("lobby_sofa", 7), -1) << "a hotel without a configuration";
  Balance(1000, 10);
  // With 4 stored, level 5 is the next to play, one short of the sofa's 6. The balance covers the
  // price, so the refusal comes from the lock alone.
  DataManager::Get()->GetDataHotel(1)->SetLevel(4);
  EXPECT_EQ(State(5), Upgrade_State::Lock);
  EXPECT_EQ(UpgradeActions::Buy(1, 5).kind, Kind::NotAllowed);
  DataManager::Get()->GetDataHotel(1)->SetLevel(5);  // level 6 is the next to play
  EXPECT_EQ(State(5), Upgrade_State::Available);
  EXPECT_EQ(UpgradeActions::Buy(1, 5).kind, Kind::Done);
}

TEST_F(UpgradeTest, BuyingPaysBothPricesOrSaysWhatIsMissing) {
  std::vector<std::string> heard;
  // Writes both announcements into one list, so their order relative to each other can be checked
  // as well as their content.
  struct Listener : engine::Component {
    std::vector<std::string>* heard = nullptr;
    void OnItem(const UpgradeItemEvent& e) { heard->push_back("item " + std::to_string(e.id) + " " + e.configName); }
    void OnUi(const UpgradeUpdateUiEvent& e) { heard->push_back("ui " + std::to_string(e.id)); }
  };
  auto* listener = eng().CreateObject("listener")->AddComponent<Listener>();
  // Set before the first purchase, because the handlers write through this pointer without
  // checking it.
  listener->heard = &heard;
  EventManager::Subscribe(listener, &Listener::OnItem);
  EventManager::Subscribe(listener, &Listener::OnUi);

  // Level 2 of the desk costs 300 coins and no gems, so 200 coins fall short whatever the gems
  // are.
  Balance(200, 5);
  EXPECT_EQ(UpgradeActions::Buy(1, 1).kind, Kind::NeedCoins);
  Balance(300, 0);
  ASSERT_EQ(UpgradeActions::Buy(1, 1).kind, Kind::Done);
  EXPECT_EQ(CurrencyManager::GetCoin(1), 0);
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(5)->score, 300) << "coins spent on upgrades";
  EXPECT_EQ(InEffect("checkin_desk"), 2) << "a level without delivery time is in effect at once";
  EXPECT_EQ(Claimable(), std::vector<int>{1}) << "and is still claimed through the claim popup";
  // Enough coins for level 3 but one gem too few. Level 2 is still unclaimed here, and the answer
  // is about the price all the same.
  Balance(800, 2);
  const UpgradeOutcome short_ = UpgradeActions::Buy(1, 1);
  EXPECT_EQ(short_.kind, Kind::NeedGems);
  // The outcome carries the level's whole gem price, not the single gem that is missing.
  EXPECT_EQ(short_.gems, 3);
  EXPECT_EQ(CurrencyManager::GetGem(), 2) << "nothing paid";
  ASSERT_EQ(UpgradeActions::Claim(1, 1).kind, Kind::Done);
  EXPECT_EQ(UpgradeActions::Claim(1, 1).kind, Kind::NotAllowed) << "a delivery is claimed once";
  // The whole list is compared, so an announcement from a refused purchase or from the second
  // claim would show up as an extra entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"item 1 checkin_desk", "ui 1", "item 1 checkin_desk"}));
}

TEST_F(UpgradeTest, MissingCoinsArePaidWithGemsAtTheExchangeRateRoundedUp) {
  Own(1, 2);
  Balance(500, 100);
  // 300 coins missing at 20 a gem: 15 gems, plus the level's own 3.
  EXPECT_EQ(UpgradeActions::BuyWithGems(1, 1, 500, 17).kind, Kind::NeedGems);
  // The outcome names the full sum of 15 + 3 gems, not the one gem lacking from 17.
  EXPECT_EQ(UpgradeActions::BuyWithGems(1, 1, 500, 17).gems, 18);
  // With 490 coins, 310 are missing: 310 / 20 is 15.5, rounded up to 16 gems, and the level's own
  // 3 make 19. The 490 passed in is what gets spent, not the 500 in the balance.
  ASSERT_EQ(UpgradeActions::BuyWithGems(1, 1, 490, 100).kind, Kind::Done);
  EXPECT_EQ(CurrencyManager::GetCoin(1), 10) << "the coins held when the convert popup opened";
  EXPECT_EQ(CurrencyManager::GetGem(), 100 - 16 - 3);
  EXPECT_EQ(Model(1)->level, 3);
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(5)->score, 800)
      << "the whole coin price counts for the achievement, also the part paid with gems";
}

TEST_F(UpgradeTest, AnExchangeRateOfZeroNeverDividesAndOffersNoGemsForCoins) {
  UpgradeManager::dictUpgradeConfig.get()[1] = Config(0);
  // With 1000 gems at hand the refusal cannot be for lack of gems; it comes from the rate.
  Balance(0, 1000);
  EXPECT_EQ(UpgradeActions::BuyWithGems(1, 1, 0, 1000).kind, Kind::NotAllowed);
  EXPECT_FALSE(UpgradeUtils::CanMakeUpgrade(1, true));
  // Level 2 of the desk costs 300 coins and that of room_1 200, so an upgrade is affordable
  // without any exchange.
  Balance(300, 0);
  EXPECT_TRUE(UpgradeUtils::CanMakeUpgrade(1, true));
}

TEST_F(UpgradeTest, ADeliveryIsDueOnTheWallClockAndCanBeSpedUp) {
  Own(1, 2);
  // The exact price of level 3, so nothing is left over to pay for the delivery.
  Balance(800, 3);
  ASSERT_EQ(UpgradeActions::Buy(1, 1).kind, Kind::Done);
  EXPECT_EQ(State(1), Upgrade_State::Count_Down);
  EXPECT_TRUE(Claimable().empty());
  // The two waits put the clock at 119 s and then 121 s, on either side of the 120 s delivery.
  Wait(119);
  EXPECT_TRUE(Claimable().empty());
  Wait(2);
  EXPECT_EQ(Claimable(), std::vector<int>{1});
  // Level 3 is already the stored level and has no successor, so the item counts as full although
  // gameplay still reads level 2.
  EXPECT_EQ(State(1), Upgrade_State::Full) << "arrived, not yet claimed";
  EXPECT_EQ(InEffect("checkin_desk"), 2);

  // The same delivery skipped with gems instead.
  Own(1, 2);
  // Own has put the item back to a claimed level 2, so level 3 can be bought again. Of the 13
  // gems, 3 go to the purchase and 10 to the skipped delivery.
  Balance(800, 13);
  ASSERT_EQ(UpgradeActions::Buy(1, 1).kind, Kind::Done);
  ASSERT_EQ(UpgradeActions::SpeedUpByMoney(1, 1).kind, Kind::Done);
  EXPECT_EQ(CurrencyManager::GetGem(), 0) << "the gem price of the delivery";
  EXPECT_EQ(Claimable(), std::vector<int>{1});
  // The balance is at 0 gems too, so this answer shows that the missing countdown is reported
  // ahead of the missing gems.
  EXPECT_EQ(UpgradeActions::SpeedUpByMoney(1, 1).kind, Kind::NotAllowed) << "nothing is counting down";
}

TEST_F(UpgradeTest, TheSuggestionAfterLossesFollowsTheLossCounter) {
  GamePlay::GamePlayManager::previousState = GamePlay::GamePreviousState::MissKey;
  DataManager::Get()->GetDataHotel(1)->SetLevel(3);
  DataManager::Get()->GetDataHotel(1)->SetUnLock(1);
  // An affordable upgrade is suggested whatever the counter says, so the balance must be empty for
  // the counter to be seen at work.
  Balance(0, 0);  // nothing affordable
  UpgradeManager::CountLoseTime();
  EXPECT_TRUE(UpgradeManager::CanAutoShowUpgrade()) << "the run's first result is a loss";
  EXPECT_FALSE(UpgradeManager::CanAutoShowUpgrade()) << "once a run";
  std::vector<bool> shown;
  // Starts the count again. The rule for the run's first result is used up by now, so the first
  // loss after this gives false, and only losses 3 and 6 give true.
  UpgradeManager::ResetCountLose();  // a won level
  for (int loss = 1; loss <= 7; ++loss) {
    UpgradeManager::CountLoseTime();
    shown.push_back(UpgradeManager::CanAutoShowUpgrade());
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true, false})) << "every third loss";
  // The seventh loss has just answered false, so the balance is the only thing that can turn the
  // answer to true.
  Balance(1000, 0);
  EXPECT_TRUE(UpgradeManager::CanAutoShowUpgrade()) << "an affordable upgrade is always suggested";
}

// Nothing is planted in the manager here, so GetUpgradeDatas has to find its files. Downloads are
// looked up in a temporary folder that stands in for the persistent data path during the test.
class UpgradeFileTest : public testing_support::EngineTest {
 protected:
  // The old path is saved in the initializer list, before the body replaces it; the destructor
  // puts it back while the temporary folder still exists.
  UpgradeFileTest() : previous_(engine::Paths::PersistentDataPath()) {
    engine::Paths::SetPersistentDataPath(data_.path());
    auto table = std::make_shared<TableBundleGamePlay>();
    ModelDownload row;
    row.hotel_id = 2;
    // Install builds the same key from the hotel number, and WriteDownloaded uses the folder in
    // path_save. The three must agree or the written file is not found.
    row.file_key = "bundle_hot2";
    row.path_save = "GamePlayData/Hotel";
    row.is_zip = 1;
    table->configs.push_back(row);
    TableManager::Instance()->tableBundleGamePlay = table;
  }
  ~UpgradeFileTest() override { engine::Paths::SetPersistentDataPath(previous_); }

  // Records the version of a hotel's download. Writing a file does not do this, so a test can
  // change the content and the version separately.
  void Install(int hotel, int version) {
    DataManager::Get()->download.SetInt("bundle_hot" + std::to_string(hotel), version);
  }
  // The text is written as given; a caller that wants a readable file must encipher it first.
  void WriteDownloaded(int hotel, const std::string& text) {
    data_.Write("GamePlayData/Hotel/Hotel" + std::to_string(hotel) + "/UpgradeConfig.json", text);
  }

  testing_support::TempDir data_;

 private:
  std::filesystem::path previous_;
};

TEST_F(UpgradeFileTest, TheBuiltInConfigurationOfHotelOneIsReadOnceAndADamagedDownloadFallsBackToIt) {
  // Read before any download exists, as the reference for the cases below. The shared pointer
  // keeps it alive across their restarts.
  std::shared_ptr<UpgradeConfig> builtIn = UpgradeManager::GetUpgradeDatas(1);
  ASSERT_NE(builtIn, nullptr);
  EXPECT_GT(builtIn->exchangeRate, 0);
  EXPECT_EQ(UpgradeManager::GetUpgradeDatas(1), builtIn) << "cached";

  struct Case {
    const char* name;
    std::string file;
  };
  // Each file gets one stage further than the one before: it cannot be deciphered, cannot be
  // parsed, starts at level 2 without a level 1, or has a negative price.
  const Case cases[] = {
      {"not enciphered", R"({"exchangeRate": 5})"},
      {"not JSON", EncryptUtils::EncryptStringDefault("{")},
      {"levels with a gap", EncryptUtils::EncryptStringDefault(
                                R"({"exchangeRate": 5, "data": [{"id": 1, "configName": "a", "level": 2}]})")},
      {"a price that would pay the player",
       EncryptUtils::EncryptStringDefault(
           R"({"exchangeRate": 5, "data": [{"id": 1, "configName": "a", "level": 1, "costCoin": -500}]})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A configuration that is already cached would be returned without opening the file, so each
    // case needs a new run.
    Restart();
    WriteDownloaded(1, c.file);
    Install(1, 10004000);
    // The table from the constructor lists only hotel 2; without a row for hotel 1 its download
    // would not be considered.
    auto table = std::make_shared<TableBundleGamePlay>();
    ModelDownload row;
    row.hotel_id = 1;
    row.file_key = "bundle_hot1";
    row.path_save = "GamePlayData/Hotel";
    table->configs.push_back(row);
    TableManager::Instance()->tableBundleGamePlay = table;
    std::shared_ptr<UpgradeConfig> config = UpgradeManager::GetUpgradeDatas(1);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->data.size(), builtIn->data.size()) << "the built-in copy";
    ASSERT_EQ(log().Errors().size(), 1u);
    EXPECT_NE(log().Errors()[0].find("UpgradeConfig of hotel 1: the downloaded copy"), std::string::npos);
    // Lets the next case count its single error from zero.
    log().Clear();
  }
}

TEST_F(UpgradeFileTest, AHotelWithoutAConfigurationIsAskedAgainOnlyOnceItsContentChanges) {
  Install(2, 1);
  WriteDownloaded(2, "damaged");
  EXPECT_EQ(UpgradeManager::GetUpgradeDatas(2), nullptr);
  // The first read may log more than one line, so the number is kept and later lookups are only
  // required not to add to it.
  const size_t lines = log().Errors().size();
  EXPECT_GE(lines, 1u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(UpgradeManager::GetUpgradeDatas(2), nullptr);
  // Callers that need the configuration must cope with a null one: no items to claim, and not
  // fully upgraded.
  EXPECT_TRUE(UpgradeUtils::GetListItemsNeedClaim(2).empty());
  EXPECT_FALSE(UpgradeUtils::IsFullUpgrade(2, true));
  EXPECT_EQ(log().Errors().size(), lines) << "not read again";
  WriteDownloaded(2, EncryptUtils::EncryptStringDefault(R"({"exchangeRate": 5, "data": []})"));
  // The new version number is what makes the manager read again after the remembered failure, so
  // the repaired file is written first. An empty list of rows is accepted.
  Install(2, 2);  // a newer download finished
  ASSERT_NE(UpgradeManager::GetUpgradeDatas(2), nullptr);
  EXPECT_EQ(UpgradeManager::GetUpgradeDatas(2)->exchangeRate, 5);
}

}  // namespace
