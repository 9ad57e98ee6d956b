/*
 * Checks how the items keep integers, floats and texts, using DataCurrency and DataHotel as
 * examples. An item stores one JSON dictionary per type, under its key plus _i, _f or _s, reads
 * that entry when the type is first needed and then answers from memory. A set changes the memory,
 * the change log and the whole stored entry, so the tests compare the returned value, the stored
 * text and the log text. Text put straight into the store must be there before the item first
 * reads that type.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "data_test_support.h"
#include "foundation/data/data_currency.h"
#include "foundation/data/data_hotel.h"
#include "foundation/data/data_utils.h"

namespace {

using data_test::DataTest;

class DataItemBaseTest : public DataTest {};

TEST_F(DataItemBaseTest, ReadsOnAnEmptyStoreStoreAndRecordAsEachGetterSays) {
  struct Row {
    const char* name;
    std::function<std::string()> read;
    std::string result;
    std::string entry;  // the key that may be written
    std::string stored;
    std::string log;
  };
  // The rows show that a default given for a missing name is stored whatever its type, but logged
  // for texts and floats only. GetInt("heart", 5) leaves {"heart":5} in cr_i and an empty log,
  // while GetFloat("f", 2.5f) fills both.
  const Row rows[] = {
      {"GetInt without default", [] { return std::to_string(DataCurrency("cr").GetInt("pg")); }, "0", "cr_i", "(none)",
       ""},
      {"GetInt with default stores it unrecorded", [] { return std::to_string(DataCurrency("cr").GetInt("heart", 5)); },
       "5", "cr_i", R"({"heart":5})", ""},
      {"GetString without default", [] { return DataHotel(1).GetString("tw"); }, "", "hot_1_s", "(none)", ""},
      {"GetString with default stores and records it", [] { return DataHotel(1).GetString("tw", ""); }, "", "hot_1_s",
       R"({"tw":""})", R"(hot_1_s={"ch":{"tw":""}})"},
      {"GetFloat without default", [] { return std::to_string(DataCurrency("cr").GetFloat("f")); }, "0.000000", "cr_f",
       "(none)", ""},
      {"GetFloat with default stores and records it",
       [] { return std::to_string(DataCurrency("cr").GetFloat("f", 2.5f)); }, "2.500000", "cr_f", R"({"f":2.5})",
       R"(cr_f={"ch":{"f":2.5}})"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each read builds its own item, so with a new store and an empty log nothing carries over
    // from the row before.
    FreshStore();
    EXPECT_EQ(r.read(), r.result);
    EXPECT_EQ(Stored(r.entry), r.stored);
    EXPECT_EQ(LogText(), r.log);
  }
}

TEST_F(DataItemBaseTest, PresentValuesAreReturnedWithoutAnyWrite) {
  store().SetString("cr_i", R"({"heart":2})");
  store().SetString("cr_s", R"({"t":"x"})");
  store().SetString("cr_f", R"({"f":1.25})");
  store().writes.clear();
  DataCurrency item("cr");
  // The defaults differ from the stored values, so a getter that preferred its default would give
  // 5 here instead of 2.
  EXPECT_EQ(item.GetInt("heart", 5), 2);
  EXPECT_EQ(item.GetString("t", "d"), "x");
  EXPECT_EQ(item.GetFloat("f", 9.0f), 1.25f);
  EXPECT_TRUE(store().writes.empty());
  EXPECT_EQ(LogText(), "");
}

TEST_F(DataItemBaseTest, EverySetRecordsAndWritesItsWholeDictionary) {
  DataCurrency item("cr");
  item.SetInt("pg", 10);
  item.SetInt("pg", 12);
  item.SetInt("pg", 12);  // an unchanged value is written again
  // Writes are counted per set, while the log keeps one value per name: 10, 12 and 12 make three
  // writes but a single "pg":12.
  EXPECT_EQ(store().writes["cr_i"], 3);
  EXPECT_EQ(LogText(), R"(cr_i={"ch":{"pg":12}})");
  EXPECT_EQ(store().writes.count("cr_f") + store().writes.count("cr_s"), 0u) << "other types untouched";

  item.SetString("name", "a \"quoted\" h\xC3\xB4tel");
  item.SetFloat("a", 3.0f);
  item.SetFloat("b", 0.1f);
  // The accented letter is two bytes given by hex escapes, which raw literals do not process, so
  // this text and the log text below step outside them.
  EXPECT_EQ(Stored("cr_s"), "{\"name\":\"a \\\"quoted\\\" h\xC3\xB4tel\"}");
  EXPECT_EQ(Stored("cr_f"), R"({"a":3.0,"b":0.1})");
  EXPECT_EQ(item.IntValuesToJson(), Stored("cr_i"));
  EXPECT_EQ(item.FloatValuesToJson(), Stored("cr_f"));
  // A second item has nothing in memory, so this value has to come from the stored text.
  EXPECT_EQ(DataCurrency("cr").GetFloat("b"), 0.1f) << "the written float reads back to the same value";
  EXPECT_EQ(LogText(), R"(cr_i={"ch":{"pg":12}} cr_s={"ch":{"name":"a \"quoted\" h)"
                       "\xC3\xB4"
                       R"(tel"}} cr_f={"ch":{"a":3.0,"b":0.1}})");
}

TEST_F(DataItemBaseTest, ANewNameGoesAfterTheStoredOnesAndAChangedOneKeepsItsPlace) {
  store().SetString("hot_1_i", R"({"lvl":3,"unlock":1})");
  DataHotel hotel(1);
  hotel.SetInt("pc", 50);
  EXPECT_EQ(Stored("hot_1_i"), R"({"lvl":3,"unlock":1,"pc":50})");
  hotel.SetInt("lvl", 4);
  EXPECT_EQ(Stored("hot_1_i"), R"({"lvl":4,"unlock":1,"pc":50})");
}

TEST_F(DataItemBaseTest, AnUnreadableEntryLogsOnceAndTheNextSetWritesOnlyTheNewName) {
  // In order: no JSON, an array at the root, a text as value, a fraction, a number above the
  // 32-bit limit of 2147483647, and an object cut short.
  const char* texts[] = {"not json",   R"([1,2])", R"({"lvl":"three"})", R"({"lvl":1.5})", R"({"lvl":3000000000})",
                         R"({"lvl":3)"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    FreshStore();
    log().Clear();
    store().SetString("hot_1_i", text);
    DataHotel hotel(1);
    EXPECT_EQ(hotel.GetInt("lvl"), 0);
    // The failed load counts as loaded: this second read does not parse again, so the error count
    // below stays at one.
    EXPECT_EQ(hotel.GetInt("unlock"), 0);
    ASSERT_EQ(log().Errors().size(), 1u);
    const std::string line = log().Errors()[0];
    EXPECT_EQ(line.rfind("Parse Exception Key :  hot_1_i  Exception : ", 0), 0u) << line;
    // The line must be longer than its fixed parts, the text and the closing space together, which
    // leaves at least one character for the exception's message.
    EXPECT_GT(line.size(), std::string("Parse Exception Key :  hot_1_i  Exception : ").size() +
                               std::string("  Data : ").size() + std::strlen(text) + 1)
        << "the error message is given";
    EXPECT_TRUE(line.ends_with(std::string("  Data : ") + text + " ")) << line;
    EXPECT_EQ(Stored("hot_1_i"), text) << "the broken text stays until the next save";
    // The failed load left an empty dictionary in memory, so this save replaces the broken text
    // and nothing of lvl survives.
    hotel.SetInt("pc", 50);
    EXPECT_EQ(Stored("hot_1_i"), R"({"pc":50})");
    EXPECT_EQ(log().Errors().size(), 1u);
  }
}

TEST_F(DataItemBaseTest, TheTextNullAndAnEmptyTextReadAsNoValuesQuietly) {
  for (const char* text : {"null", ""}) {
    SCOPED_TRACE(text);
    FreshStore();
    store().SetString("cr_i", text);
    DataCurrency item("cr");
    EXPECT_EQ(item.GetInt("pg"), 0);
    EXPECT_EQ(item.IntValuesToJson(), "{}");
  }
  EXPECT_TRUE(log().Lines().empty());
}

TEST_F(DataItemBaseTest, EachTypeLoadsOnceAndLoadAllTakesArgumentsOrTheStore) {
  store().SetString("cr_i", R"({"pg":1})");
  store().SetString("cr_f", R"({"f":1.5})");
  store().SetString("cr_s", R"({"s":"first"})");
  DataCurrency item("cr");
  EXPECT_EQ(item.GetInt("pg"), 1);

  // Written behind the item's back: the loaded type answers from memory,
  // the type not loaded yet sees the new text.
  store().SetString("cr_i", R"({"pg":2})");
  store().SetString("cr_s", R"({"s":"second"})");
  EXPECT_EQ(item.GetInt("pg"), 1);
  EXPECT_EQ(item.GetString("s"), "second");

  store().writes.clear();
  // A text that is given replaces the dictionary of its type, and an empty one sends that type to
  // the store: pg becomes 7, while f and s come from their entries.
  item.LoadAll(R"({"pg":7})", "", "");
  EXPECT_EQ(item.GetInt("pg"), 7);
  EXPECT_EQ(item.GetFloat("f"), 1.5f);
  EXPECT_EQ(item.GetString("s"), "second");
  EXPECT_TRUE(store().writes.empty()) << "LoadAll writes nothing";
  EXPECT_EQ(Stored("cr_i"), R"({"pg":2})");

  // With no texts at all pg falls back from the 7 in memory to the stored 2.
  item.LoadAll("", "", "");
  EXPECT_EQ(item.GetInt("pg"), 2);
}

TEST_F(DataItemBaseTest, AFailedSaveLogsAndKeepsTheChangeInMemoryAndInTheLog) {
  DataCurrency item("cr");
  item.SetInt("pg", 1);
  store().failing.insert("cr_i");
  // The store throws before it keeps anything, so the entry stays at 1 while memory and log move
  // on to 5.
  item.SetInt("pg", 5);
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"SAVE EXCEPTION Key : cr_i | Exception : disk full"});
  EXPECT_EQ(Stored("cr_i"), R"({"pg":1})");
  EXPECT_EQ(item.GetInt("pg"), 5);
  EXPECT_EQ(LogText(), R"(cr_i={"ch":{"pg":5}})");
}

TEST_F(DataItemBaseTest, DirectKeysAndDeletionRecordsOfDataUtils) {
  DataUtils::SetInt("ADS_COUNT", 3);
  DataUtils::SetString("remote_cache", "x");
  DataUtils::SetFloat("KeySound", 0.5f);
  EXPECT_EQ(DataUtils::GetInt("ADS_COUNT", 0), 3);
  EXPECT_EQ(DataUtils::GetString("missing", "d"), "d");
  EXPECT_EQ(DataUtils::GetFloat("KeySound", 1.0f), 0.5f);
  EXPECT_FALSE(DataUtils::HasKey("missing")) << "a default is not stored";
  EXPECT_EQ(LogText(), "") << "direct keys are not recorded";

  DataCurrency item("cr");
  item.SetInt("pg", 1);
  // The name moves from "ch" to "del". The emptied "ch" stays for cr_i, whereas cr_s had no
  // changes and gets "del" alone.
  DataUtils::DeleteIntSync(item, "pg");
  DataUtils::DeleteStringSync(item, "t");
  EXPECT_EQ(LogText(), R"(cr_i={"ch":{},"del":["pg"]} cr_s={"del":["t"]})");
  EXPECT_EQ(Stored("cr_i"), R"({"pg":1})") << "a deletion record leaves the store alone";

  DataUtils::DeleteKey("ADS_COUNT");
  EXPECT_FALSE(DataUtils::HasKey("ADS_COUNT"));
  DataUtils::DeleteAll();
  EXPECT_FALSE(DataUtils::HasKey("cr_i"));
}

}  // namespace
