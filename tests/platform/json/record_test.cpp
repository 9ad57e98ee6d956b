/*
 * Checks how records described by the JSON_FIELD macros are read from text and written back.
 * Reading starts from a default-constructed record and lays the keys of the text over it in order,
 * so the defaults in the structs below are part of the expected results. Writing follows the order
 * of the macro list. The round-trip tests join both directions and show where they differ, as a
 * list grows when it is read into a record that already has elements.
 */
#include "platform/json/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

// The values leave a gap, so reading 2 as B shows that the number counts and not the position.
enum class Kind { A = 0, B = 2 };

struct Inner {
  int level = 0;
  int region = 0;
  JSON_FIELDS_BEGIN(Inner)
  JSON_FIELD(level)
  JSON_FIELD(region)
  JSON_FIELDS_END
};

// The defaults are mostly not zero or empty, which lets the tests tell a kept value from one that
// was cleared, replaced or appended to.
struct Sample {
  int count = 1;
  float rate = 0.5f;
  bool on = false;
  Kind kind = Kind::A;
  std::string name = "x";
  std::optional<std::string> note;
  std::vector<int> countShowRate{5, 5, 10};
  // Its key in the text is absent_list, given by JSON_FIELD_AS below.
  std::optional<std::vector<int>> absentList;
  Inner inner;
  std::optional<Inner> maybe;
  std::shared_ptr<Inner> shared;
  json::OrderedMap<std::string, float> weights;
  // Object keys in JSON are texts, so the key 7 is written as "7" and turned back into a number on
  // reading.
  json::OrderedMap<int, std::string> names;
  JSON_FIELDS_BEGIN(Sample)
  JSON_FIELD(count)
  JSON_FIELD(rate)
  JSON_FIELD(on)
  JSON_FIELD(kind)
  JSON_FIELD(name)
  JSON_FIELD(note)
  JSON_FIELD(countShowRate)
  JSON_FIELD_AS("absent_list", absentList)
  JSON_FIELD(inner)
  JSON_FIELD(maybe)
  JSON_FIELD(shared)
  JSON_FIELD(weights)
  JSON_FIELD(names)
  JSON_FIELDS_END
};

// The base stands after the own field in the macro list, so extra is written ahead of Sample's
// fields.
struct Derived : Sample {
  int extra = 9;
  JSON_FIELDS_BEGIN(Derived)
  JSON_FIELD(extra)
  JSON_BASE(Sample)
  JSON_FIELDS_END
};

// One wide signed and one narrow unsigned type, used to test the range limits at both ends.
struct Wide {
  int64_t big = 0;
  uint8_t small = 0;
  JSON_FIELDS_BEGIN(Wide)
  JSON_FIELD(big)
  JSON_FIELD(small)
  JSON_FIELDS_END
};

// The optional is dereferenced unchecked, so the text must hold a record and not null. Malformed
// text throws before that.
Sample Read(const char* text) { return *json::FromText<Sample>(text); }

TEST(JsonRead, Rules) {
  struct Row {
    const char* name;
    const char* text;
    std::function<void(const Sample&)> check;
  };
  const Row rows[] = {
      {"absent keys keep constructor values", "{}",
       [](const Sample& s) {
         EXPECT_EQ(s.count, 1);
         EXPECT_EQ(s.name, "x");
         EXPECT_FALSE(s.note.has_value());
       }},
      {"a list is appended to", R"({"countShowRate":[1]})",
       [](const Sample& s) {
         // The constructor's three elements stay and the 1 from the text goes behind them.
         EXPECT_EQ(s.countShowRate, (std::vector<int>{5, 5, 10, 1}));
       }},
      {"exact key, then letter case; extra keys ignored", R"({"COUNT":3,"count":4,"unknown":1,"NaMe":"y"})",
       [](const Sample& s) {
         EXPECT_EQ(s.count, 4) << "keys are read in order, so the later exact key wins";
         // "NaMe" matches no field exactly and is found by ignoring the letter case.
         EXPECT_EQ(s.name, "y");
       }},
      {"null clears a text, list, map and optional",
       R"({"name":null,"countShowRate":null,"weights":null,"maybe":null})",
       [](const Sample& s) {
         // The default was "x", so null really clears the text and does not count as an absent
         // key.
         EXPECT_EQ(s.name, "");
         EXPECT_TRUE(s.countShowRate.empty());
         EXPECT_FALSE(s.maybe.has_value());
       }},
      {"a nested record is filled in place", R"({"inner":{"region":2}})",
       [](const Sample& s) {
         EXPECT_EQ(s.inner.level, 0);
         EXPECT_EQ(s.inner.region, 2);
       }},
      {"an absent record or list is made when named", R"({"maybe":{"level":3},"shared":{},"absent_list":[]})",
       [](const Sample& s) {
         ASSERT_TRUE(s.maybe.has_value());
         EXPECT_EQ(s.maybe->level, 3);
         // An empty object is enough to create the shared record; its fields then keep their
         // defaults.
         EXPECT_NE(s.shared, nullptr);
         ASSERT_TRUE(s.absentList.has_value());
         EXPECT_TRUE(s.absentList->empty());
       }},
      {"maps add entries and replace present keys", R"({"names":{"7":"a","8":"b","7":"c"}})",
       [](const Sample& s) {
         // Three entries with two different keys: the second "7" replaces "a" with "c" and adds no
         // entry.
         ASSERT_EQ(s.names.size(), 2u);
         EXPECT_EQ(*s.names.get(7), "c");
       }},
      {"booleans take 0 and 1; enums their numbers; ints take integral floats", R"({"on":1,"kind":2,"count":4.0})",
       [](const Sample& s) {
         EXPECT_TRUE(s.on);
         EXPECT_EQ(s.kind, Kind::B);
         EXPECT_EQ(s.count, 4);
       }},
      {"numbers become texts", R"({"name":12,"note":1.5})",
       [](const Sample& s) {
         EXPECT_EQ(s.name, "12");
         EXPECT_EQ(s.note, "1.5");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.check(Read(row.text));
  }
}

TEST(JsonRead, ErrorsAndTheNullText) {
  // The text null is valid and gives an empty optional instead of an exception, with or without
  // blanks around it.
  EXPECT_FALSE(json::FromText<Sample>("null").has_value());
  EXPECT_FALSE(json::FromText<Sample>("  null ").has_value());
  const char* bad[] = {
      "{",                        // malformed
      "",                         // no text at all
      R"({"count":1.5})",         // fraction into int
      R"({"count":null})",        // null into int
      R"({"count":"5"})",         // text into int
      R"({"rate":"0.5"})",        // text into float
      R"({"count":3000000000})",  // out of range
      R"({"rate":1e500})",        // beyond double range
      R"({"on":2})",
      R"({"countShowRate":{}})",
      R"({"inner":[1]})",
      R"([1,2])",
  };
  for (const char* text : bad) EXPECT_THROW(json::FromText<Sample>(text), json::JsonError) << text;
  // Whole numbers written as floats convert up to each type's own limit.
  EXPECT_EQ(json::FromText<Wide>(R"({"big":-9.223372036854775808e18,"small":255.0})")->big, INT64_MIN);
  // 9.223372036854775808e18 is 2^63, one more than int64_t can hold, while the same number with a
  // minus sign is exactly its minimum. For uint8_t, 256 and -1 lie just outside 0 to 255.
  for (const char* text : {R"({"big":9.223372036854775808e18})", R"({"small":256.0})", R"({"small":-1.0})"})
    EXPECT_THROW(json::FromText<Wide>(text), json::JsonError) << text;
  try {
    json::FromText<Sample>(R"({"inner":{"level":"high"}})");
  } catch (const json::JsonError& e) {
    // The message carries the dotted path to the field, so an error deep inside a record can be
    // located.
    EXPECT_NE(std::string(e.what()).find("inner.level"), std::string::npos) << e.what();
  }
}

TEST(JsonWrite, FieldOrderNullsAndMaps) {
  Sample s;
  s.weights.insert_or_assign("a", 3.0f);
  s.weights.insert_or_assign("b", 0.5f);
  s.names.insert_or_assign(7, "seven");
  // Unset optionals and the empty pointer are written as null and not left out. The enum appears
  // as its number, and the whole float 3 keeps a ".0".
  EXPECT_EQ(json::ToText(s),
            R"({"count":1,"rate":0.5,"on":false,"kind":0,"name":"x","note":null,"countShowRate":[5,5,10],)"
            R"("absent_list":null,"inner":{"level":0,"region":0},"maybe":null,"shared":null,)"
            R"("weights":{"a":3.0,"b":0.5},"names":{"7":"seven"}})");
  Derived d;
  std::string text = json::ToText(d);
  // rfind from position 0 can match at the very start alone, so this tests the beginning of the
  // text.
  EXPECT_EQ(text.rfind(R"({"extra":9,"count":1,)", 0), 0u) << text;
}

TEST(JsonWrite, Floats) {
  // A float gets up to seven digits, and more when seven would not read back as the same value.
  // 16777217 has no float of its own and is already 16777216 in the table, which needs eight
  // digits. Very large and very small values use an exponent, as 1e7 and 1e-5 do, while 0.0001
  // stays plain.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0.0"},
      {3.0f, "3.0"},
      {0.5f, "0.5"},
      {4.99f, "4.99"},
      {-2.0f, "-2.0"},
      {0.1f, "0.1"},
      {1e7f, "1E+07"},
      {123456.7f, "123456.7"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {16777217.0f, "16777216.0"},
      {1.234567f, "1.234567"},
      {3.14159274f, "3.14159274"},  // "3.141593" would read back as another float
      {0.3f + 0.6f, "0.900000036"},
  };
  for (auto [v, expected] : cases) EXPECT_EQ(json::FormatFloat(v), expected) << v;
  EXPECT_EQ(json::FormatDouble(0.1), "0.1");
  // A third needs 17 digits to read back as the same double, whereas 0.1 gets by with one.
  EXPECT_EQ(json::FormatDouble(1.0 / 3.0), "0.33333333333333331");
}

TEST(JsonWrite, TextEscapes) {
  // The slash after \x01 also ends the hex escape, which would otherwise take in following hex
  // digits. It is written unescaped, as are the letters outside ASCII.
  EXPECT_EQ(json::ToText(std::string("a\"b\\c\n\t\x01/é漢😀")), "\"a\\\"b\\\\c\\n\\t\\u0001/é漢😀\"");
  // U+2028, the line separator, is escaped although other characters outside ASCII are not.
  EXPECT_EQ(json::ToText(std::string("\u2028")), "\"\\u2028\"");
}

TEST(JsonRoundTrip, NonFiniteFloatsReadBack) {
  json::OrderedMap<std::string, float> m;
  // JSON has no numbers for these values, so they are written as quoted words that a float field
  // accepts again.
  m.insert_or_assign("nan", std::numeric_limits<float>::quiet_NaN());
  m.insert_or_assign("inf", std::numeric_limits<float>::infinity());
  m.insert_or_assign("ninf", -std::numeric_limits<float>::infinity());
  std::string text = json::ToText(m);
  EXPECT_EQ(text, R"({"nan":"NaN","inf":"Infinity","ninf":"-Infinity"})");
  auto back = json::FromText<json::OrderedMap<std::string, float>>(text);
  ASSERT_TRUE(back.has_value());
  // NaN is unequal even to itself, so it cannot be compared with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(*back->get("nan")));
  EXPECT_EQ(*back->get("ninf"), -std::numeric_limits<float>::infinity());
  using FloatMap = json::OrderedMap<std::string, float>;
  EXPECT_THROW(json::FromText<FloatMap>(R"({"a":"1.5"})"), json::JsonError) << "other texts stay conversion errors";
}

TEST(JsonRoundTrip, ReadsBackWhatItWrites) {
  Sample s;
  s.count = -7;
  // This sum takes nine digits, so the exact comparison below fails if the writer rounds to seven.
  s.rate = 0.3f + 0.6f;
  s.note = "ü";
  s.maybe = Inner{4, 5};
  s.weights.insert_or_assign("z", 1.25f);
  Sample back = Read(json::ToText(s).c_str());
  EXPECT_EQ(back.count, -7);
  EXPECT_EQ(back.rate, s.rate);
  EXPECT_EQ(back.note, "ü");
  EXPECT_EQ(back.maybe->region, 5);
  // Three elements come from the constructor and three from the text that was written.
  EXPECT_EQ(back.countShowRate, (std::vector<int>{5, 5, 10, 5, 5, 10})) << "constructor elements stay ahead";
}

}  // namespace
