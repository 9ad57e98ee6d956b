/*
 * Checks how a server copy takes the place of local progress. SaveData first makes sure that the
 * copy can be read, then wipes the store except for the kept keys and writes the new members in
 * the same set of changes, and finally reloads the items. A copy that cannot be read or kept must
 * leave both the store and the items as they were, with one error logged. The tests therefore
 * compare full dumps of the store, and GetUpgradeNewDataJson is tested separately for turning sent
 * upgrade arrays into stored objects.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_server_data.h"

namespace {

using data_test::DataTest;
using namespace DataSyncUtils;

class ServerDataTest : public DataTest {
 protected:
  DataManager& Manager() {
    DataManager* m = DataManager::Get();
    Step();
    return *m;
  }
  // Local progress, kept keys of each kind, and a kept key holding another kind.
  void SeedStore() {
    DataManager& m = Manager();
    m.SetGem(40);
    m.GetDataHotel(2)->SetLevel(7);
    m.GetDataUpgrade(2)->SaveModel(std::make_shared<UpgradeModel>(UpgradeModel{6, 2, std::nullopt, 1, 0}));
    // Not one of the kept keys, so the wipe removes it.
    store().SetString("KeySound", "x");
    store().SetString("dl_i", R"({"bundle_hot2":10004000})");
    store().SetString("remote_api_config", "{\"url\":\"a\"}");
    store().SetInt("SyncUserId", 77);
    store().SetInt("SyncLoginType", 1);
    store().SetInt("SyncUserName", 5);  // kept as a text: read as one, so it comes back empty
    // The same mismatch with a float: the key survives the wipe, but as an empty text.
    store().SetFloat("SyncLastTime", 2.5f);
  }
};

TEST_F(ServerDataTest, AnEmptyCopyChangesNothing) {
  SeedStore();
  const std::string before = StoreDump();
  // An empty text means no copy at all, unlike "{}" in the next test, which is a valid copy
  // without members and wipes the progress.
  SaveData("");
  EXPECT_EQ(StoreDump(), before);
  EXPECT_EQ(Manager().GetGem(), 40);
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(ServerDataTest, AnEmptyObjectWipesAllButTheKeptKeysByTheirKinds) {
  SeedStore();
  SaveData("{}");
  EXPECT_EQ(StoreDump(),
            "SyncLastTime=text \n"
            "SyncLoginType=int 1\n"
            "SyncUserId=int 77\n"
            "SyncUserName=text \n"
            "dl_i=text {\"bundle_hot2\":10004000}\n"
            "remote_api_config=text {\"url\":\"a\"}\n");
  // These reads come after the dump because getters such as Level() store their defaults and would
  // add entries to it.
  DataManager& m = Manager();
  EXPECT_EQ(m.GetGem(), 0) << "the items were reloaded";
  EXPECT_EQ(m.GetDataHotel(2)->Level(), 0);
  EXPECT_EQ(m.GetDataUpgrade(2)->GetModel(6)->level, 1);
}

TEST_F(ServerDataTest, TheWipeAloneKeepsTheSameKeysAndAbsentOnesStayAbsent) {
  store().SetString("cr_i", R"({"pg":3})");
  store().SetInt("SyncUserId", 9);
  DeleteAllKeyWithIgnore();
  EXPECT_EQ(StoreDump(), "SyncUserId=int 9\n");
}

TEST_F(ServerDataTest, ACopyThatDoesNotReadWipesNothing) {
  // Where a bad member stands beside a readable "pg":5, the gems staying at 40 show that the good
  // part was not applied on its own.
  const char* bad[] = {
      "{not json",
      "[1,2]",
      R"({"cr_i":"{\"pg\":5}","hot_2_upgr":{"6":[6,2,null,1]}})",  // an upgrade member that is not a text
      R"({"cr_i":"{\"pg\":5}","hot_2_upgr_i":12})",
      // Members the items could not read back: applying them would wipe the
      // progress for values that then read as nothing.
      R"({"cr_i":"{\"pg\":5}","hot_2_i":"{\"lvl\":\"twelve\"}"})",
      R"({"cr_i":"not json"})",
      R"({"cr_i":"{\"pg\":5}","common_i":7})",
      R"({"cr_i":"{\"pg\":5}","cr_f":"{\"x\":\"y\"}"})",
      R"({"cr_i":"{\"pg\":5}","tutorial_s":"{\"step\":[1]}"})",
      R"({"cr_i":"{\"pg\":5}","achi":"[1,2]"})",
      R"({"cr_i":"{\"pg\":5}","hot_2_i":"{\"lvl\":99999999999}"})",
  };
  SeedStore();
  const std::string before = StoreDump();
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    log().Clear();
    SaveData(text);
    EXPECT_EQ(StoreDump(), before);
    EXPECT_EQ(log().Errors().size(), 1u);
    EXPECT_EQ(Manager().GetGem(), 40);
  }
}

// The wipe and the rewrite are one set of changes: a store that cannot keep
// them (here it fails one key, as a full disk or a kill would) still holds the
// old progress, and nothing is reloaded.
TEST_F(ServerDataTest, AnApplyThatCannotBeKeptLeavesTheOldProgressWhole) {
  SeedStore();
  const std::string before = StoreDump();
  // The seeded store already holds hotel 2 at level 7, so a partial apply would show as a lost
  // level or as 500 gems.
  store().failing.insert("hot_2_i");
  SaveData(R"({"cr_i":"{\"pg\":500}","hot_2_i":"{\"lvl\":12}"})");
  EXPECT_EQ(StoreDump(), before);
  EXPECT_EQ(log().Errors().size(), 1u);
  EXPECT_EQ(Manager().GetGem(), 40);
  EXPECT_EQ(Manager().GetDataHotel(2)->Level(), 7);

  // Replaces the set, so hot_2_i can be written again. The wipe writes the kept keys back within
  // its set of changes, so failing one of them makes the whole wipe fail.
  store().failing = {"SyncUserId"};
  log().Clear();
  DeleteAllKeyWithIgnore();
  EXPECT_EQ(StoreDump(), before) << "the logout wipe too";
  EXPECT_EQ(log().Errors().size(), 1u);
}

TEST_F(ServerDataTest, MembersAreStoredAsTextsUpgradesConvertedAndKeptKeysSkipped) {
  SeedStore();
  // Upgrade 9 has three elements and is dropped, and hot_3_upgr has a member name that is no
  // number, so that entry is left out while the rest still applies. Null, empty and unnamed
  // members are passed over, objects such as common_i are stored as their text, and the kept keys
  // hold on to their local values.
  SaveData(R"({"cr_i":"{\"pg\":500,\"heart\":2}",)"
           R"("hot_2_i":"{\"lvl\":12,\"unlock\":1}",)"
           R"("hot_2_upgr":"{\"6\":[6,3,\"03/07/2024 18:05:09\",0,2],\"9\":[9,1,null]}",)"
           R"("hot_2_upgr_i":"{}",)"
           R"("hot_3_upgr":"{\"x\":[1,1,null,0]}",)"
           R"("hot_2_s":null,"hot_2_f":"","":"{\"a\":1}",)"
           R"("common_i":{"n":7},"tutorial_s":{"a":"b"},)"
           R"("dl_i":"{\"bundle_hot5\":10004000}","SyncUserId":"1","remote_api_config":"{\"url\":\"evil\"}"})");
  EXPECT_EQ(
      StoreDump(),
      "SyncLastTime=text \n"
      "SyncLoginType=int 1\n"
      "SyncUserId=int 77\n"
      "SyncUserName=text \n"
      "common_i=text {\"n\":7}\n"
      "cr_i=text {\"pg\":500,\"heart\":2}\n"
      "dl_i=text {\"bundle_hot2\":10004000}\n"
      "hot_2_i=text {\"lvl\":12,\"unlock\":1}\n"
      "hot_2_upgr=text {\"6\":{\"id\":6,\"level\":3,\"time_dv\":\"03/07/2024 18:05:09\",\"claim_dv\":0,\"w_ad\":2}}\n"
      "hot_2_upgr_i=text {}\n"
      "remote_api_config=text {\"url\":\"a\"}\n"
      "tutorial_s=text {\"a\":\"b\"}\n");
  DataManager& m = Manager();
  EXPECT_EQ(m.GetGem(), 500);
  EXPECT_EQ(m.GetDataHotel(2)->Level(), 12);
  EXPECT_EQ(m.GetDataUpgrade(2)->GetModel(6)->w_ad, 2);
  // One line names all the skipped keys, in the order of the copy; the dropped hot_3_upgr is not
  // reported.
  EXPECT_EQ(log().Errors(),
            std::vector<std::string>{"SaveData skips local-only keys : dl_i, SyncUserId, remote_api_config"});
}

TEST_F(ServerDataTest, UpgradeConversion) {
  // No value means the text cannot be converted, while "{}" means it was read but gave no records.
  // The id inside the record decides the key, so member 7 holding id 6 is stored under 6, and of
  // two records with id 6 the later one stays, with level 4. Numbers may come as texts, and a
  // record may itself be a text holding an array or an object, but a fraction such as 6.5 rejects
  // the whole input.
  struct Case {
    const char* raw;
    std::optional<std::string> stored;
  } cases[] = {
      {R"({"6":[6,2,null,1]})", R"({"6":{"id":6,"level":2,"time_dv":null,"claim_dv":1,"w_ad":0}})"},
      {R"({"6":[6,2,null]})", "{}"},  // fewer than four elements
      {R"({"7":[6,2,null,1,3]})", R"({"6":{"id":6,"level":2,"time_dv":null,"claim_dv":1,"w_ad":3}})"},
      {R"({"6":[6,1,null,0],"8":[6,4,null,1]})", R"({"6":{"id":6,"level":4,"time_dv":null,"claim_dv":1,"w_ad":0}})"},
      {R"({"6":["6","2",17,null,null]})", R"({"6":{"id":6,"level":2,"time_dv":"17","claim_dv":0,"w_ad":0}})"},
      {R"({"6":"[6,2,\"t\",1]"})", R"({"6":{"id":6,"level":2,"time_dv":"t","claim_dv":1,"w_ad":0}})"},
      {R"({"4":"{\"id\":4,\"level\":3}","5":null})",
       R"({"4":{"id":4,"level":3,"time_dv":null,"claim_dv":0,"w_ad":0}})"},
      {"{}", "{}"},
      {R"({"x":[6,2,null,1]})", std::nullopt},  // a member name that is not a whole number
      {R"({"6":[6.5,2,null,1]})", std::nullopt},
      {R"({"6":["six",2,null,1]})", std::nullopt},
      {R"({"6":5})", std::nullopt},
      {R"({"6":"{broken"})", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(GetUpgradeNewDataJson("hot_1_upgr", c.raw), c.stored);
  }
  EXPECT_TRUE(log().Errors().empty()) << "the conversion logs nothing";
}

}  // namespace
