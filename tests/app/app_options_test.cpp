#include "app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AppOptionsTest, ReadsTheOptionsAndRefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    bool parses;
    std::string errorPart;  // part of the reason when it does not parse
  };
  const Case cases[] = {
      {{"--headless", "2.5", "--data-dir", "/tmp/game"}, true, ""},
      {{"--help"}, true, ""},
      {{"--headless"}, false, "--headless"},
      {{"--headless", "0"}, false, "--headless"},
      {{"--headless", "-1"}, false, "--headless"},
      {{"--headless", "2s"}, false, "--headless"},
      {{"--headless", "inf"}, false, "--headless"},
      {{"--data-dir"}, false, "--data-dir"},
      {{"--data-dir", ""}, false, "--data-dir"},
      {{"--window"}, false, "unknown option --window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::string error;
    std::optional<app::AppOptions> options = app::ParseAppOptions(c.args, &error);
    ASSERT_EQ(options.has_value(), c.parses) << error;
    if (!c.parses) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }

  std::string error;
  std::optional<app::AppOptions> options =
      app::ParseAppOptions({"--headless", "2.5", "--data-dir", "/tmp/game"}, &error);
  ASSERT_TRUE(options);
  EXPECT_DOUBLE_EQ(options->headlessSeconds.value_or(0), 2.5);
  EXPECT_EQ(options->dataDir.value_or(""), "/tmp/game");
  EXPECT_FALSE(options->help);
}

}  // namespace
