// Outside JSON nested absurdly deep is refused before anything recurses over
// it, and each reader falls back as it does for any malformed text.

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "platform/archives/asset_archive.h"
#include "platform/json/json.h"
#include "platform/json/record.h"
#include "platform/services/analytics/desktop_analytics_service.h"
#include "platform/services/events_log.h"
#include "platform/templates/templates.h"
#include "support/archive_builder.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

// Arrays(2) gives "[[]]", so the depth equals the number of nested levels.
std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Objects(2) gives {"a":{"a":1}}; the innermost value is a plain number and adds no level.
std::string Objects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1";
  text += std::string(depth, '}');
  return text;
}

// A record that contains itself, so reading it has to go one call deeper for each generation of
// children.
struct Node {
  int value = 0;
  std::vector<Node> children;
  JSON_FIELDS_BEGIN(Node)
  JSON_FIELD(value)
  JSON_FIELD(children)
  JSON_FIELDS_END
};

TEST(JsonDepthTest, NestingUpToTheLimitParsesAndBeyondIsRefused) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;
  };
  // Arrays and objects count towards the same limit: the mixed row has one object around 256
  // arrays, which makes 257 levels. Brackets inside a quoted text add nothing, even after an
  // escaped quote.
  const Case cases[] = {
      {"arrays at the limit", Arrays(256), true},
      {"arrays one deeper", Arrays(256 + 1), false},
      {"objects at the limit", Objects(256), true},
      {"objects one deeper", Objects(256 + 1), false},
      {"mixed, one deeper", "{\"a\":" + Arrays(256) + "}", false},
      {"30,000 levels", Arrays(30000), false},
      {"brackets inside a text do not count", "[\"" + std::string(5000, '[') + "\"]", true},
      {"an escaped quote keeps the text open", "[\"\\\"" + std::string(5000, '{') + "\"]", true},
      {"deep but never closed", std::string(50000, '['), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.parses) {
      EXPECT_NO_THROW(json::Parse(c.text));
    } else {
      // The exception is caught by hand because its message matters. The text that is never closed
      // is malformed as well, but it must be refused for its depth, which shows that the depth is
      // checked first.
      try {
        json::Parse(c.text);
        ADD_FAILURE() << "parsed";
      } catch (const json::JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(JsonDepthTest, ARecordReadFromADeepTextIsAnError) {
  std::string deep = "{\"value\":1,\"children\":[";
  // Each round opens an object and an array, so with the outer pair the text is 40,002 levels
  // deep. The 20,001 closers below include that outer pair, which leaves the depth as the one
  // thing wrong.
  for (int i = 0; i < 20000; ++i) deep += "{\"children\":[";
  for (int i = 0; i < 20001; ++i) deep += "]}";
  EXPECT_THROW(json::FromText<Node>(deep), json::JsonError);
  // A shallow tree of the same shape reads.
  auto tree = json::FromText<Node>(R"({"value":1,"children":[{"value":2,"children":[{"value":3}]}]})");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->children.at(0).children.at(0).value, 3);
}

class JsonDepthReadersTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir dir;
};

TEST_F(JsonDepthReadersTest, ATemplateNestedThirtyThousandLevelsInAnArchiveIsDamaged) {
  std::string deep = "{\"name\":\"Deep\",\"children\":[";
  for (int i = 0; i < 30000; ++i) deep += "{\"children\":[";
  const auto file = testing_support::ArchiveBuilder()
                        .Template("Deep", deep)
                        .Template("Fine", R"({"name": "Fine"})")
                        .Write(dir.path() / "deep.zip");
  auto archive = engine::AssetArchive::LoadFromFile(file.string());
  ASSERT_TRUE(archive);
  engine::ArchiveLoadStatus status;
  EXPECT_EQ(archive->LoadTemplate("Deep", &status), nullptr);
  EXPECT_EQ(status, engine::ArchiveLoadStatus::Damaged);
  // The message proves that the depth was the reason, as this text also lacks its closing
  // brackets.
  EXPECT_EQ(log().Count("nested deeper than"), 1);
  EXPECT_NE(archive->LoadTemplate("Fine"), nullptr) << "the rest of the archive still reads";
}

TEST_F(JsonDepthReadersTest, RemoteValuesNestedFiftyThousandLevelsFailTheFetchWithOneLine) {
  const auto file = dir.Write("remote_values.json", "{\"x\":" + Arrays(50000) + "}");
  services::DesktopAnalyticsService service({file, 0}, std::make_shared<services::EventsLog>(dir.path() / "e.jsonl"));
  std::promise<services::FetchStatus> fetched;
  service.Fetch(0, [&](services::FetchStatus s) { fetched.set_value(s); });
  // A promise keeps its value, so the future may be taken even if the callback has already run.
  auto result = fetched.get_future();
  // This blocks the test's thread without running frames, so the callback has to arrive without
  // them; the time limit turns a lost callback into a failure instead of a hang.
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), services::FetchStatus::Failure);
  EXPECT_EQ(log().Count("Remote values file cannot be read"), 1);
  EXPECT_EQ(service.GetValue("x"), "");
}

}  // namespace
