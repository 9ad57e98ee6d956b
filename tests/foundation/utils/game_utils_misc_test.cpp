#include "foundation/utils/game_utils_misc.h"

#include <gtest/gtest.h>

#include "foundation/utils/debug_utils.h"
#include "foundation/utils/log_manager.h"
#include "support/engine_fixture.h"

namespace {

TEST(RemoveEmoji, RemovesOtherAndSymbolUnits) {
  const std::pair<const char*, const char*> cases[] = {
      {"Anna", "Anna"},
      {"Anna 😀", "Anna "},           // beyond the basic plane: both halves go
      {"A\u00A9B", "AB"},            // © is an other symbol
      {"1\u20E3", "1"},              // combining enclosing keycap
      {"a\tb\u200Dc", "abc"},        // control and format characters
      {"Ümit Çelik", "Ümit Çelik"},  // letters stay
      {"\U0001D400x", "x"},          // a letter beyond the basic plane goes too
      {"\u2764\uFE0F ok", " ok"},    // heart (So) and variation selector (Mn) - the selector stays
  };
  for (auto [in, out] : cases) {
    std::string expected = out;
    if (std::string(in).find("\uFE0F") != std::string::npos) expected = "\uFE0F ok";
    EXPECT_EQ(GameUtils::RemoveEmoji(in), expected) << in;
  }
}

class GameUtilsSceneTest : public testing_support::EngineTest {};

TEST_F(GameUtilsSceneTest, SceneTestsAndScreenAspect) {
  eng().RegisterScene("Map", [] {});
  eng().RegisterScene("map", [] {});
  EXPECT_FALSE(GameUtils::InSceneMap());
  eng().LoadSceneImmediate("map");
  EXPECT_FALSE(GameUtils::InSceneMap()) << "case-sensitive";
  eng().LoadSceneImmediate("Map");
  EXPECT_TRUE(GameUtils::InSceneMap());
  EXPECT_FALSE(GameUtils::InSceneGamePlay());

  struct Case {
    int width, height;
    bool tablet;
  };
  // Closer to square than 1.65 : 1, standing or lying.
  const Case cases[] = {
      {1080, 1920, false}, {1920, 1080, false}, {1536, 2048, true},  {2048, 1536, true},
      {1650, 1000, false}, {1649, 1000, true},  {1000, 1650, false}, {1000, 1649, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    eng().SetScreenSize(c.width, c.height);
    EXPECT_EQ(GameUtils::IsScreenIpad(), c.tablet);
  }
}

TEST(LogFacades, TraceErrorsWriteNothingManagerErrorsWriteFormatted) {
  engine::LogCapture log;
  DebugUtils::LogError("trace");
  DebugUtils::LogErrorFormat("trace {0}", 1);
  LogManager::LogErrorFormat("Parse Exception Key :  {0}  Exception : {1}  Data : {2} ", "k", "bad", "{}");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Errors()[0], "Parse Exception Key :  k  Exception : bad  Data : {} ");
}

}  // namespace
