/*
 * Runs the concrete items through DataManager: their first reads, keys, arithmetic, reloads, and
 * the record items for achievements and upgrades. Items answer from memory once loaded, so a test
 * that changes the store directly must reload them or build a fresh item before it can see the new
 * text. ReloadAll reaches the items in the manager's upload list and replaces the cached hotels
 * and regions, but leaves the common item as it was. Achievements and upgrades keep whole records
 * under the bare item key, and differ in how they log, send and report unreadable text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "data_test_support.h"
#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/tables/current_table_global.h"

namespace {

using data_test::DataTest;

class DataItemsTest : public DataTest {
 protected:
  // The manager after its first frame (its start fills the upload list).
  DataManager& Manager() {
    DataManager* m = DataManager::Get();
    Step();
    return *m;
  }
};

TEST_F(DataItemsTest, FirstReadsOnAnEmptyStore) {
  struct Row {
    const char* name;
    std::function<std::string(DataManager&)> read;
    std::string value;
    std::string entry;
    std::string stored;
    std::string log;
  };
  // Looks the hotel up at the time of each read, because ReloadAll drops the cached hotels and one
  // fetched earlier would still answer from its old memory.
  auto hotel = [](DataManager& m) { return m.GetDataHotel(1); };
  // A getter that has a default writes it on the first read, even when it is 0, as UnLock does
  // with {"unlock":0}. Integer defaults stay out of the log, but the float total_money_s and the
  // text tw are recorded. Rows with "(none)" read without a default and leave the store untouched.
  const Row rows[] = {
      {"Gems", [](DataManager& m) { return std::to_string(m.currency.Gems()); }, "0", "cr_i", "(none)", ""},
      {"Hearts", [](DataManager& m) { return std::to_string(m.currency.Hearts()); }, "5", "cr_i", R"({"heart":5})", ""},
      {"SuperStaff", [](DataManager& m) { return std::to_string(m.currency.SuperStaff()); }, "3", "cr_i",
       R"({"spstaff":3})", ""},
      {"Rocket", [](DataManager& m) { return std::to_string(m.currency.Rocket()); }, "3", "cr_i", R"({"rocket":3})",
       ""},
      {"Genie", [](DataManager& m) { return std::to_string(m.currency.Genie()); }, "3", "cr_i", R"({"genie":3})", ""},
      {"SuperMachine", [](DataManager& m) { return std::to_string(m.currency.SuperMachine()); }, "3", "cr_i",
       R"({"spmc":3})", ""},
      {"DoubleIncome", [](DataManager& m) { return std::to_string(m.currency.DoubleIncome()); }, "3", "cr_i",
       R"({"db_income":3})", ""},
      {"InfiniteLives", [](DataManager& m) { return std::to_string(m.currency.InfiniteLives()); }, "3", "cr_i",
       R"({"inf_live":3})", ""},
      {"TotalBuyIAP", [](DataManager& m) { return std::to_string(m.currency.TotalBuyIAP()); }, "0", "cr_i",
       R"({"b_iap":0})", ""},
      {"TotalMoneySpent", [](DataManager& m) { return std::to_string(m.currency.TotalMoneySpent()); }, "0.000000",
       "cr_f", R"({"total_money_s":0.0})", R"(cr_f={"ch":{"total_money_s":0.0}})"},
      {"life refill start", [](DataManager& m) { return m.currency.GetString("time_recovery"); }, "", "cr_s", "(none)",
       ""},
      {"hotel Level", [&](DataManager& m) { return std::to_string(hotel(m)->Level()); }, "0", "hot_1_i", R"({"lvl":0})",
       ""},
      {"hotel UnLock", [&](DataManager& m) { return std::to_string(hotel(m)->UnLock()); }, "0", "hot_1_i",
       R"({"unlock":0})", ""},
      {"hotel Coins", [&](DataManager& m) { return std::to_string(m.GetCoin(1)); }, "0", "hot_1_i", R"({"pc":0})", ""},
      {"hotel TimeReward", [&](DataManager& m) { return hotel(m)->TimeReward(); }, "", "hot_1_s", R"({"tw":""})",
       R"(hot_1_s={"ch":{"tw":""}})"},
      {"hotel reward_unlock", [&](DataManager& m) { return std::to_string(hotel(m)->GetInt("reward_unlock")); }, "0",
       "hot_1_i", "(none)", ""},
      {"region Coins", [](DataManager& m) { return std::to_string(m.GetCoinRegion(1)); }, "0", "reg_1_i", R"({"pc":0})",
       ""},
      {"level stage", [](DataManager& m) { return std::to_string(m.GetLevelStage(3)); }, "0", "lvl_i", R"({"3":0})",
       ""},
      {"hotel level stage", [&](DataManager& m) { return std::to_string(hotel(m)->dataLevelStage.stage()); }, "0",
       "hot_1_lvlstg_i", "(none)", ""},
      {"download version", [](DataManager& m) { return std::to_string(m.download.GetInt("general")); }, "0", "dl_i",
       "(none)", ""},
  };
  DataManager& m = Manager();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FreshStore();
    // The new store has to be in place first, since the reload makes the items read from it.
    m.ReloadAll();
    // The download item is not in the upload list, so it is reloaded separately; empty texts make
    // it read the store.
    m.download.LoadAll("", "", "");
    EXPECT_EQ(r.read(m), r.value);
    EXPECT_EQ(Stored(r.entry), r.stored);
    EXPECT_EQ(LogText(), r.log);
  }
}

TEST_F(DataItemsTest, LivesComeFromTheGlobalTableAndTheirSetterAnnouncesTheWrite) {
  TableGlobal table;
  // Differs from the built-in 5, so the result shows that the table was consulted.
  table.heartMax = 7;
  SetTableGlobalSource([&table] { return &table; });
  DataManager& m = Manager();
  EXPECT_EQ(m.currency.Hearts(), 7);

  struct Hearer : engine::Component {
    std::vector<std::string> heard;
    // Copies the stored text at the moment of the event. Had the event come before the write, this
    // would still hold the 7 that Hearts() stored as its default.
    void OnHeart(const HeartChangeEvent&) { heard.push_back(engine::Preferences::Current().GetString("cr_i")); }
  };
  auto* hearer = eng().CreateObject("hearer")->AddComponent<Hearer>();
  EventManager::Subscribe(hearer, &Hearer::OnHeart);
  m.currency.SetHearts(4);
  EXPECT_EQ(hearer->heard, std::vector<std::string>{R"({"heart":4})"}) << "fired once, after the write";
  // The default of 7 was stored without a record, so only the explicit set appears.
  EXPECT_EQ(LogText(), R"(cr_i={"ch":{"heart":4}})");

  // Also ends the use of the local table, which the earlier source holds by reference and which is
  // gone when the test returns.
  SetTableGlobalSource([] { return nullptr; });
  EXPECT_EQ(CurrentTableGlobal().heartMax, 5) << "nothing from the source: the built-in default";
}

TEST_F(DataItemsTest, ItemsAndTheirKeys) {
  DataManager* m = DataManager::Get();
  // Get() alone creates the manager; the list is filled by the frame that Step() runs.
  EXPECT_TRUE(m->listDataItem.empty()) << "filled when the manager starts";
  Step();
  std::vector<std::string> keys;
  for (DataItemBase* item : m->listDataItem) keys.push_back(item->storageKey());
  // The four items checked next have keys too but are not part of this list.
  EXPECT_EQ(keys, (std::vector<std::string>{"cr", "achi", "dt_data", "lvl", "tutorial"}));
  EXPECT_EQ(m->download.storageKey(), "dl");
  EXPECT_EQ(m->common.storageKey(), "common");
  EXPECT_EQ(m->starterPack.storageKey(), "starter_pack");
  EXPECT_EQ(m->evtPopup.storageKey(), "evt_popup");

  auto hotel = m->GetDataHotel(5);
  EXPECT_EQ(m->GetDataHotel(5), hotel);
  EXPECT_EQ(hotel->storageKey(), "hot_5");
  EXPECT_EQ(hotel->intStorageKey(), "hot_5_i");
  EXPECT_EQ(hotel->upgrade.storageKey(), "hot_5_upgr");
  // The records sit under the item's key without a suffix, beside the entries with _i, _f and _s
  // that the base item uses.
  EXPECT_EQ(hotel->upgrade.objectStorageKey(), "hot_5_upgr");
  EXPECT_EQ(hotel->dataLevelStage.storageKey(), "hot_5_lvlstg");
  // The upgrade item is a member of the hotel item, so both ways lead to the same object and the
  // same memory.
  EXPECT_EQ(m->GetDataUpgrade(5).get(), &hotel->upgrade);
  EXPECT_EQ(m->GetDataRegion(2)->storageKey(), "reg_2");
  EXPECT_EQ(m->GetDataRegion(2), m->GetDataRegion(2));
  EXPECT_EQ(m->GetDataHotel(-1)->storageKey(), "hot_-1") << "any id is accepted";
  EXPECT_TRUE(store().writes.empty()) << "making items reads and writes nothing";
}

TEST_F(DataItemsTest, GemAndCoinOperationsHaveNoBounds) {
  DataManager& m = Manager();
  m.SetCoin(2, 100);
  m.CostCoin(2, 150);
  // 100 - 150 gives -50, and adding 70 leaves the 20 stored below: neither the cost nor the
  // balance is held at zero.
  EXPECT_EQ(m.GetCoin(2), -50);
  m.AddCoin(2, 70);
  EXPECT_EQ(Stored("hot_2_i"), R"({"pc":20})");
  m.SetGem(10);
  m.CostGem(30);
  m.AddGem(5);
  // 10 - 30 + 5 = -15, so gems may go negative as well.
  EXPECT_EQ(m.GetGem(), -15);
  m.SetGem(std::numeric_limits<int>::max());
  m.AddGem(1);  // wraps like the stored 32-bit number, without undefined behaviour
  EXPECT_EQ(m.GetGem(), std::numeric_limits<int>::min());
  m.SetCoinRegion(1, 40);
  m.SetLevelStage(12, 2);
  EXPECT_EQ(m.GetLevelStage(12), 2);
  EXPECT_EQ(Stored("reg_1_i"), R"({"pc":40})");
  EXPECT_EQ(Stored("lvl_i"), R"({"12":2})");
  // Categories stand in the order of their first change, and each shows its last value only: the
  // steps of pg from 10 onwards collapse into -2147483648.
  EXPECT_EQ(LogText(), R"(hot_2_i={"ch":{"pc":20}} cr_i={"ch":{"pg":-2147483648}} reg_1_i={"ch":{"pc":40}} )"
                       R"(lvl_i={"ch":{"12":2}})");
}

TEST_F(DataItemsTest, ReloadAllReReadsTheUploadItemsAndHotelsWhileCommonKeepsMemory) {
  DataManager& m = Manager();
  m.SetGem(1);
  auto oldHotel = m.GetDataHotel(1);
  oldHotel->SetLevel(3);
  auto oldRegion = m.GetDataRegion(1);
  // This set loads the integers of common into memory, which is why the text put into its entry
  // below goes unnoticed.
  m.common.SetInt("rate", 1);
  m.achievement.AddScore(4, 1, false);

  // The store is replaced behind the items' backs (as server data does).
  store().SetString("cr_i", R"({"pg":50})");
  store().SetString("hot_1_i", R"({"lvl":9})");
  store().SetString("common_i", R"({"rate":0,"show_rate":2})");
  store().SetString("achi", R"({"4":{"id":4,"score":7,"cls":1}})");
  m.ReloadAll();

  EXPECT_EQ(m.GetGem(), 50);
  EXPECT_EQ(m.achievement.GetModel(4)->score, 7);
  auto newHotel = m.GetDataHotel(1);
  // The reload makes a new hotel item instead of refreshing the old one, so pointers taken earlier
  // keep their old data.
  EXPECT_NE(newHotel, oldHotel);
  EXPECT_EQ(newHotel->Level(), 9);
  EXPECT_NE(m.GetDataRegion(1), oldRegion);
  EXPECT_EQ(m.common.GetInt("rate"), 1) << "common answers from what it loaded before";
  // The store holds show_rate 2, but the dictionary in memory has no such name and gives 0.
  EXPECT_EQ(m.common.GetInt("show_rate"), 0);
  m.common.SetInt("play_rate", 1);
  EXPECT_EQ(Stored("common_i"), R"({"rate":1,"play_rate":1})") << "and its next write stores that";

  // A holder of the old hotel item keeps using it, and writes its whole copy.
  EXPECT_EQ(oldHotel->Level(), 3);
  // The old item knows lvl 3 only, so its save puts that back over the 9 that the new item had
  // read.
  oldHotel->SetCoins(5);
  EXPECT_EQ(Stored("hot_1_i"), R"({"lvl":3,"pc":5})");

  // Without this the cached new item would go on answering 9.
  m.ResetDictDataHotel();
  EXPECT_EQ(m.GetDataHotel(1)->Level(), 3) << "the next request reads the store";
  EXPECT_EQ(m.GetDataRegion(1), m.GetDataRegion(1));
}

TEST_F(DataItemsTest, AchievementRecordsStoredFormAndChangeRecords) {
  DataManager& m = Manager();
  DataAchievement& a = m.achievement;
  a.SaveData();
  EXPECT_EQ(Stored("achi"), "(none)") << "nothing is written while there are no records";
  // A missing id gives a blank record that is not added to the collection, so reading alone leaves
  // nothing to save.
  auto fresh = a.GetModel(4);
  EXPECT_EQ(fresh->score, 0);
  EXPECT_EQ(Stored("achi"), "(none)");

  a.AddScore(4, 2, false);
  EXPECT_EQ(Stored("achi"), R"({"4":{"id":4,"score":2,"cls":0}})");
  EXPECT_EQ(LogText(), R"(achi={"ch":{"4":{"id":4,"score":2,"cls":0}}})");
  a.AddScore(4, 3, true);
  a.SetClaimStep(7, 2, false);
  a.SetScore(3, 11, false);
  EXPECT_EQ(a.GetModel(4)->score, 5);
  // Score 2 + 3 gives 5 for id 4. Ids 7 and 3 are created by their setters, and the records keep
  // the order in which they were added, not the order of ids.
  EXPECT_EQ(Stored("achi"),
            R"({"4":{"id":4,"score":5,"cls":0},"7":{"id":7,"score":0,"cls":2},"3":{"id":3,"score":11,"cls":0}})");
  EXPECT_EQ(a.AchievementDataToJson(), Stored("achi"));
  // The achievement records do not show here, even with three of them present;
  // AchievementDataToJson gives their text.
  EXPECT_EQ(a.ObjectValueToJson(), "{}");

  // The log refers to the live record: a later change shows in it.
  a.GetModel(4)->cls = 1;
  EXPECT_EQ(LogText(), R"(achi={"ch":{"4":{"id":4,"score":5,"cls":1},"7":{"id":7,"score":0,"cls":2},)"
                       R"("3":{"id":3,"score":11,"cls":0}}})");
}

TEST_F(DataItemsTest, UnreadableAchievementRecordsLogAndStartEmpty) {
  // Malformed JSON, a member name that is not a number, and an id of the wrong type: one bad part
  // drops the whole entry.
  for (const char* text : {"{broken", R"({"x":{"id":1}})", R"({"4":{"id":"four"}})"}) {
    SCOPED_TRACE(text);
    FreshStore();
    log().Clear();
    store().SetString("achi", text);
    DataAchievement a("achi");
    EXPECT_EQ(a.AchievementDataToJson(), "{}");
    ASSERT_EQ(log().Errors().size(), 1u);
    EXPECT_EQ(log().Errors()[0].rfind("LoadData : ", 0), 0u) << log().Errors()[0];
    // The save starts from the empty collection and replaces the unreadable text.
    a.AddScore(1, 1, false);
    EXPECT_EQ(Stored("achi"), R"({"1":{"id":1,"score":1,"cls":0}})");
  }
  FreshStore();
  store().SetString("achi", R"({"2":null,"5":{"id":5,"score":1,"cls":0}})");
  DataAchievement a("achi");
  EXPECT_EQ(a.GetModel(2)->id, 2) << "a null record counts as none";
  // Id 2 is absent although GetModel(2) just returned a record for it.
  EXPECT_EQ(a.AchievementDataToJson(), R"({"5":{"id":5,"score":1,"cls":0}})");
}

TEST_F(DataItemsTest, UpgradeRecordsAreStoredAsObjectsAndSentAsArrays) {
  DataManager& m = Manager();
  auto upgrades = m.GetDataUpgrade(2);
  auto model = upgrades->GetModel(6);
  EXPECT_EQ(model->level, 1);
  EXPECT_FALSE(model->time_dv.has_value());
  EXPECT_EQ(Stored("hot_2_upgr"), "(none)") << "only SaveModel stores";

  // The fields are changed in memory first; the store and the log learn of them through SaveModel.
  model->level = 2;
  model->claim_dv = 1;
  upgrades->SaveModel(model);
  auto other = upgrades->GetModel(1);
  other->time_dv = "03/07/2024 18:05:09";
  other->w_ad = 2;
  upgrades->SaveModel(other);
  // The stored form names its fields and writes an absent time_dv as null.
  EXPECT_EQ(Stored("hot_2_upgr"), R"({"6":{"id":6,"level":2,"time_dv":null,"claim_dv":1,"w_ad":0},)"
                                  R"("1":{"id":1,"level":1,"time_dv":"03/07/2024 18:05:09","claim_dv":0,"w_ad":2}})");
  // The sent form depends on position: id, level, time_dv, claim_dv, w_ad. Record 6 with level 2
  // and claim_dv 1 becomes [6,2,null,1,0], so a change of order would alter what the values mean.
  EXPECT_EQ(upgrades->ObjectValueToJson(), R"({"6":[6,2,null,1,0],"1":[1,1,"03/07/2024 18:05:09",0,2]})");

  // The log keeps each record as it was when it was saved.
  model->level = 3;
  EXPECT_EQ(LogText(), R"(hot_2_upgr={"ch":{"6":[6,2,null,1,0],"1":[1,1,"03/07/2024 18:05:09",0,2]}})");
  // The item still shares the record with the caller, so the unsaved level 3 shows here but not in
  // the log.
  EXPECT_EQ(upgrades->ObjectValueToJson(), R"({"6":[6,3,null,1,0],"1":[1,1,"03/07/2024 18:05:09",0,2]})");

  // A fresh item reads the stored records back.
  DataUpgrade again("hot_2_upgr");
  EXPECT_EQ(again.GetModel(1)->time_dv, "03/07/2024 18:05:09");
  // Level 3 was not saved, so the store still gives 2.
  EXPECT_EQ(again.GetModel(6)->level, 2);
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(DataItemsTest, UnreadableUpgradeRecordsStartEmptyQuietlyAndLoadAllReadsTheStore) {
  store().SetString("hot_3_upgr", "[not an object");
  store().SetString("hot_3_upgr_i", R"({"a":1})");
  DataUpgrade upgrades("hot_3_upgr");
  EXPECT_EQ(upgrades.ObjectValueToJson(), "{}");
  // Unlike achievements, upgrades report nothing when their text cannot be read.
  EXPECT_TRUE(log().Lines().empty());
  auto model = upgrades.GetModel(2);
  upgrades.SaveModel(model);
  EXPECT_EQ(Stored("hot_3_upgr"), R"({"2":{"id":2,"level":1,"time_dv":null,"claim_dv":0,"w_ad":0}})");

  store().SetString("hot_3_upgr", R"({"2":{"id":2,"level":4}})");
  // For this item the call rereads both the integers and the records from the store, so the given
  // 9 loses to the stored 1.
  upgrades.LoadAll(R"({"a":9})", "", "");
  EXPECT_EQ(upgrades.GetInt("a"), 1) << "the texts given are not used";
  EXPECT_EQ(upgrades.GetModel(2)->level, 4) << "the records are read again";
}

}  // namespace
