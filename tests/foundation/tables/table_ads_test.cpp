/*
 * Checks how the ads configuration held by the table manager reacts to a remote text. The fixture
 * installs a fake analytics service; a test puts text under the remote key, calls
 * TryParseAdsConfig and looks at the result through Current(). Texts with nothing usable leave the
 * record alone, a usable one replaces it whole, and failures are also told apart by the number of
 * error lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "build/build_settings.h"
#include "foundation/tables/table_manager.h"
#include "platform/json/record.h"
#include "platform/services/analytics/fake_analytics_service.h"
#include "platform/services/services.h"
#include "support/engine_fixture.h"

namespace {

class TableAdsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The fixture keeps a pointer to the same fake that it hands to the services, so a text set
    // later is seen by the code under test.
    remote_ = std::make_shared<services::FakeAnalyticsService>();
    services::SetAnalytics(remote_);
  }
  // Only stores the text; the configuration changes when TryParseAdsConfig runs.
  void SetRemoteText(const std::string& text) { remote_->SetActiveValue(TableAds::REMOTE_KEY, text); }
  // Gives the live record, not a copy, so tests can plant a state before parsing.
  AdsConfig& Current() { return TableManager::Instance()->tableAds.adsConfig; }

  std::shared_ptr<services::FakeAnalyticsService> remote_;
};

TEST_F(TableAdsTest, TheBuiltInConfigurationLetsNoInterstitialThrough) {
  const AdsConfig& c = Current();
  EXPECT_EQ(c.mediation_type, 1);
  EXPECT_FALSE(c.KEY_INTERSTITIAL.empty());
  EXPECT_FALSE(c.KEY_REWARDED_VIDEO.empty());
  EXPECT_FALSE(c.IRONSOURCE_APP_KEY.empty());
  EXPECT_EQ(c.InterstitialCondition.min_level, 3);
  EXPECT_EQ(c.InterstitialCondition.min_seconds, 120);
  EXPECT_EQ(c.InterstitialCondition.default_can_show, 0);
  EXPECT_EQ(c.InterstitialCondition.default_num_show, 2);
  EXPECT_TRUE(c.InterstitialCall.empty());
}

// Texts that leave the configuration in force as it was.
TEST_F(TableAdsTest, AbsentEmptyNullOrMalformedKeepsTheCurrentConfiguration) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: the key is absent
    int errorLines;
  };
  const Case cases[] = {
      {"absent", nullptr, 0},
      {"empty", "", 0},
      {"null", "null", 0},
      {"malformed", R"({"mediation_type": 3, "IRONSOURCE_APP_KEY": "abcd1234)", 2},
      {"wrong kind", R"({"mediation_type": "three"})", 2},
      {"not an object", "[1, 2]", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Current() = AdsConfig();
    // 5 differs from the built-in 1 and from the 3 in the malformed text, so it survives only if
    // the record was neither reset nor partly filled.
    Current().mediation_type = 5;
    // A fresh fake drops the text of the case before, so a case can leave the key unset.
    remote_ = std::make_shared<services::FakeAnalyticsService>();
    services::SetAnalytics(remote_);
    if (c.text) SetRemoteText(c.text);
    log().Clear();
    TableManager::Instance()->tableAds.TryParseAdsConfig();
    EXPECT_EQ(Current().mediation_type, 5);
    const auto errors = log().Errors();
    ASSERT_EQ(static_cast<int>(errors.size()), c.errorLines);
    for (const auto& line : errors) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(line.rfind("TableAds TryParseAdsConfig", 0), 0u) << line;
      // The configuration carries the networks' keys: none of it is logged.
      EXPECT_EQ(line.find("abcd1234"), std::string::npos) << line;
    }
  }
}

TEST_F(TableAdsTest, AValueThatCannotBeReadKeepsTheConfigurationWithOneLine) {
  // Here the read itself fails, unlike a text that arrives but does not parse, so one line is
  // expected instead of two.
  remote_->FailValue(TableAds::REMOTE_KEY);
  Current().mediation_type = 5;
  TableManager::Instance()->tableAds.TryParseAdsConfig();
  EXPECT_EQ(Current().mediation_type, 5);
  ASSERT_EQ(log().Errors().size(), 1u);
  EXPECT_EQ(log().Errors()[0].rfind("TableAds TryParseAdsConfig cannot read config_ads_android", 0), 0u);
}

// A usable text replaces the whole record: keys it leaves out take the
// built-in defaults, not the previous values.
TEST_F(TableAdsTest, AUsableTextReplacesTheWholeRecord) {
  Current().InterstitialCondition.min_level = 9;
  // Both planted values must vanish: the new text names neither, so min_level goes from 9 back to
  // 3 and the Pause entry disappears.
  Current().InterstitialCall["Pause"].can_show = true;
  SetRemoteText(R"({"mediation_type": 3})");
  TableManager::Instance()->tableAds.TryParseAdsConfig();
  AdsConfig expected;
  expected.mediation_type = 3;
  // Comparing the serialized texts covers all written fields at once, so a leftover in one of them
  // is caught.
  EXPECT_EQ(json::ToText(Current()), json::ToText(expected));

  SetRemoteText(R"({"InterstitialCondition": {"min_seconds": 30}, "InterstitialCall": {"Pause": {"can_show": true}}})");
  TableManager::Instance()->tableAds.TryParseAdsConfig();
  const AdsConfig& c = Current();
  // The earlier parse set 3, but this text leaves the key out, so the default 1 returns. Nested
  // records follow the same rule: min_seconds is 30 from the text, with the default min_level of 3
  // beside it.
  EXPECT_EQ(c.mediation_type, 1);
  EXPECT_EQ(c.InterstitialCondition.min_seconds, 30);
  EXPECT_EQ(c.InterstitialCondition.min_level, 3);
  EXPECT_EQ(c.InterstitialCondition.default_num_show, 2);
  const InterstitialCallPlaceModel* pause = c.InterstitialCall.get("Pause");
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(pause->can_show);
  // Entries in the map get defaults too: only can_show was given for Pause, yet num_show is 2.
  EXPECT_EQ(pause->num_show, 2);
  EXPECT_FALSE(pause->reset_session);
}

TEST_F(TableAdsTest, AConfigurationParsedBeforeTheTablesLoadSurvivesTheLoad) {
  SetRemoteText(R"({"mediation_type": 3})");
  TableManager::Instance()->tableAds.TryParseAdsConfig();
  // Init fills the other tables but must leave tableAds as it is, or a text parsed earlier would
  // be lost.
  TableManager::Instance()->Init();
  EXPECT_NE(TableManager::Instance()->tableGlobal, nullptr);
  EXPECT_EQ(Current().mediation_type, 3);
}

TEST_F(TableAdsTest, TheSampleRemoteTextParses) {
  const auto path =
      std::filesystem::path(build_settings::kSourceDir) / "tests/foundation/tables/config_ads_android.json";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  SetRemoteText(text.str());
  TableManager::Instance()->tableAds.TryParseAdsConfig();
  EXPECT_TRUE(log().Errors().empty());
  const AdsConfig& c = Current();
  // 5 differs from the built-in 3, so the sample was really applied and did not just pass without
  // errors.
  EXPECT_EQ(c.InterstitialCondition.min_level, 5);
  ASSERT_NE(c.InterstitialCall.get("Pause"), nullptr);
  EXPECT_TRUE(c.InterstitialCall.get("Pause")->can_show);
}

}  // namespace
