/*
 * Checks the option parser in two passes. A table of argument lists first settles what is accepted
 * and what is refused, with a piece of the reason expected for each refusal; two accepted lists
 * are then parsed again to compare the values field by field.
 */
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
  // The cases sit on the limits: seed 4294967295, the largest 32-bit unsigned value, parses and
  // 4294967296 does not. `--headless` may omit its seconds when `--frames` gives the length, but
  // giving both is refused. Numbers must use up their whole text, so "2s" and "1e3" fail.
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
      {{"--headless", "--frames", "600", "--seed", "7"}, true, ""},
      {{"--frames", "1"}, true, ""},
      {{"--seed", "4294967295", "--headless", "1"}, true, ""},
      {{"--frames"}, false, "--frames"},
      {{"--frames", "0"}, false, "--frames"},
      {{"--frames", "-5"}, false, "--frames"},
      {{"--frames", "1e3"}, false, "--frames"},
      {{"--frames", "99999999999"}, false, "--frames"},
      {{"--headless", "2", "--frames", "60"}, false, "give one"},
      {{"--headless", "--seed", "1"}, false, "--headless"},
      {{"--seed"}, false, "--seed"},
      {{"--seed", "4294967296"}, false, "--seed"},
      {{"--seed", "+3"}, false, "--seed"},
  };
  for (const Case& c : cases) {
    // The trace adds the arguments to a failure message; without it the loop would not show which
    // case failed.
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::string error;
    std::optional<app::AppOptions> options = app::ParseAppOptions(c.args, &error);
    // A wrong verdict ends the test here, while a wrong reason below is recorded and the loop goes
    // on.
    ASSERT_EQ(options.has_value(), c.parses) << error;
    if (!c.parses) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }

  std::string error;
  std::optional<app::AppOptions> options =
      app::ParseAppOptions({"--headless", "2.5", "--data-dir", "/tmp/game"}, &error);
  ASSERT_TRUE(options);
  // The fallback of 0 differs from the expected value, so a missing option fails the comparison
  // instead of being dereferenced.
  EXPECT_DOUBLE_EQ(options->headlessSeconds.value_or(0), 2.5);
  EXPECT_EQ(options->dataDir.value_or(""), "/tmp/game");
  EXPECT_FALSE(options->help);
  // Options that were not given must stay empty, not become zero.
  EXPECT_FALSE(options->headlessFrames);
  EXPECT_FALSE(options->seed);

  options = app::ParseAppOptions({"--headless", "--frames", "600", "--seed", "4294967295"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->headlessFrames.value_or(0), 600);
  EXPECT_EQ(options->seed.value_or(0), 4294967295u);
  // `--headless` followed by another option must not leave a number of seconds behind.
  EXPECT_FALSE(options->headlessSeconds);
}

}  // namespace
