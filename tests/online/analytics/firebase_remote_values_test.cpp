/*
 * Drives the analytics facade against a fake service, checking how remote settings come in and how
 * events go out. A settings value is parsed, held by the facade, stored as a copy and applied to
 * the API constants; a bad value falls back to the stored copy and then to what is already held.
 * Tests that need a fetch mark the game as played before they create the facade, run a frame,
 * complete the dependency check and the fetch, and run another frame for the follow-up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/analytics/firebase_test_support.h"
#include "online/analytics/tracking_location.h"
#include "online/api/api_constants.h"

namespace {

constexpr const char* kGood = R"({"api_url":"https://remote.invalid/apix","api_schedule_time":4})";
constexpr const char* kKept = R"({"api_url":"https://kept.invalid/apix"})";

// A value counts as a whole: one field of the wrong kind rejects it, and the address then comes
// from the stored copy. An empty value is different, as it leaves the held settings alone without
// looking at the copy.
TEST_F(FirebaseTest, ParseAPIServerCfgKeepsTheLastGoodValueAsItsFallBack) {
  struct Case {
    const char* name;
    std::string remote;
    std::optional<std::string> kept;    // stored copy before the parse
    std::optional<std::string> before;  // api_url held before the parse
    std::optional<std::string> url;     // api_url held after; nothing: no settings
    std::optional<std::string> stored;  // stored copy after
  } cases[] = {
      {"empty value: nothing changes, the copy is not read", "", kKept, std::nullopt, std::nullopt, kKept},
      {"good value: held and stored", kGood, kKept, std::nullopt, "https://remote.invalid/apix", kGood},
      {"not JSON: the stored copy", "{api_url", kKept, std::nullopt, "https://kept.invalid/apix", kKept},
      {"wrong kind: the stored copy", R"({"api_schedule_time":"soon"})", kKept, std::nullopt,
       "https://kept.invalid/apix", kKept},
      {"null: the stored copy, which stays", "null", kKept, std::nullopt, "https://kept.invalid/apix", kKept},
      {"bad without a copy: the held settings stay", "{", std::nullopt, "https://held.invalid", "https://held.invalid",
       std::nullopt},
      {"bad with a bad copy: the held settings stay", "{", "[1", "https://held.invalid", "https://held.invalid", "[1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A missing copy is written as an empty string, and the check at the end of the loop reads it
    // back the same way.
    PreferencesManager::SetString("remote_api_config", c.kept.value_or(""));
    analytics().SetActiveValue("api_config_LIVE", c.remote);
    std::optional<APIServerCfg> before;
    if (c.before) {
      before.emplace();
      before->api_url = c.before;
    }
    // Also called with nothing, which clears what the previous case left in the facade.
    facade()->set_apiServerConfig(before);
    facade()->ParseAPIServerCfg();
    const auto& held = facade()->apiServerConfig();
    // Having no settings and having settings without an address both compare as nothing here.
    EXPECT_EQ(held ? held->api_url : std::nullopt, c.url);
    EXPECT_EQ(PreferencesManager::GetString("remote_api_config"), c.stored.value_or(""));
  }
  EXPECT_FALSE(log().Contains("ParseAPIServerCfg"));  // developer traces print nothing
}

TEST_F(FirebaseTest, ASuccessfulFetchAppliesTheServerSettings) {
  MarkPlayedBefore();
  // Gives an address and an empty retry list and leaves the other times out, so the constants
  // below show how a given, an empty and an absent setting are treated.
  analytics().SetFetchedValue("api_config_LIVE", R"({"api_url":"https://remote.invalid/apix","api_retry_time":[]})");
  facade();
  Step();
  analytics().CompleteDependencyCheck(services::DependencyStatus::Available);
  analytics().CompleteFetch(services::FetchStatus::Success);
  Step();
  EXPECT_EQ(*APIConstants::API_URL, "https://remote.invalid/apix");
  EXPECT_EQ(*APIConstants::DEFAULT_TIME_OUT, 5);  // the record's default when the key is absent
  EXPECT_EQ(*APIConstants::DEFAULT_TIME_SCHEDULE, 3);
  EXPECT_EQ(*APIConstants::DEFAULT_TIME_RETRY, (std::vector<float>{5, 7, 10, 14}));  // an empty list changes nothing
}

TEST_F(FirebaseTest, AnUnreadableValueStopsOnlyItsOwnStepOfTheFollowUp) {
  MarkPlayedBefore();
  // Only reading the ad key fails; the server settings beside it are good and must still arrive.
  analytics().FailValue("config_ads_android");
  analytics().SetFetchedValue("api_config_LIVE", kGood);
  facade();
  Step();
  analytics().CompleteDependencyCheck(services::DependencyStatus::Available);
  analytics().CompleteFetch(services::FetchStatus::Success);
  Step();
  EXPECT_EQ(mediationType(), 1);  // the default configuration: the ad layer still started with it
  // 4 comes from kGood and differs from the default of 3, so the server settings were applied in
  // spite of the failed ad value.
  EXPECT_EQ(*APIConstants::DEFAULT_TIME_SCHEDULE, 4);
  EXPECT_EQ(facade()->GetRemoteConfigValue("config_ads_android"), "");
}

TEST_F(FirebaseTest, EventParametersGoInInsertionOrderWithIsTestAndTheirKinds) {
  FirebaseController* f = ReadyFacade();
  AnalyticsParams params{{"level", 7}, {"ratio", 0.25}, {"location", TrackingLocation::GamePlay}, {"des", "x"}};
  f->TrackEvent("GameWin", params);
  // The caller's own is_test is replaced by "0" but keeps its place at the front, whereas the
  // first event gets the entry appended at the end.
  AnalyticsParams preset{{"is_test", "1"}, {"level", 2}};
  f->TrackEvent("GameLose", preset);
  f->TrackEvent("ClickRate");
  f->SetUserProperty("TOTAL_ADS", "2");

  auto events = analytics().events();
  ASSERT_EQ(events.size(), 3u);
  using P = services::AnalyticsParameter;
  // Integers are widened to 64 bits and the location is sent as its name.
  EXPECT_EQ(*events[0].parameters, (std::vector<P>{{"level", int64_t{7}},
                                                   {"ratio", 0.25},
                                                   {"location", std::string("GamePlay")},
                                                   {"des", std::string("x")},
                                                   {"is_test", std::string("0")}}));
  EXPECT_EQ(*events[1].parameters, (std::vector<P>{{"is_test", std::string("0")}, {"level", int64_t{2}}}));
  EXPECT_EQ(events[2].name, "ClickRate");
  // An event without parameters is sent bare, without an is_test entry.
  EXPECT_FALSE(events[2].parameters.has_value());
  EXPECT_EQ(analytics().userProperties(), (std::vector<std::pair<std::string, std::string>>{{"TOTAL_ADS", "2"}}));
}

TEST_F(FirebaseTest, CallsBeforeTheServiceIsReadyAreDropped) {
  MarkPlayedBefore();
  facade();
  // The dependency check is now waiting and is never completed in this test, so all calls below
  // meet a service that is not ready.
  Step();  // set-up running
  AnalyticsParams params{{"level", 1}};
  facade()->TrackEvent("StartGamePlay", params);
  facade()->TrackEvent("ClickRate");
  facade()->SetUserProperty("LAST_LEVEL_PLAYED", "001_001_001");
  // The caller's own object has grown by is_test, although the event was dropped.
  EXPECT_EQ(params.size(), 2u);
  EXPECT_TRUE(analytics().events().empty());
  EXPECT_TRUE(analytics().userProperties().empty());
  // Only the check from the start: calls made while it is running do not begin another.
  EXPECT_EQ(analytics().dependencyChecks(), 1);
}

}  // namespace
