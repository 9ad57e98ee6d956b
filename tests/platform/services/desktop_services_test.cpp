/*
 * Checks the desktop versions of analytics, attribution and reachability against real files,
 * worker threads and socket addresses. The fixture gives each test a temporary folder and one
 * events log, which analytics and attribution share, so their lines land in a single file in call
 * order. Remote values take two steps, a fetch and then an activation. Both answer through
 * callbacks that the tests turn into futures with a time limit. The reachability test needs no
 * engine and feeds addresses straight to the classifier.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/json.h"
#include "platform/services/analytics/desktop_analytics_service.h"
#include "platform/services/attribution/desktop_attribution_service.h"
#include "platform/services/reachability/reachability_service.h"
#include "support/engine_fixture.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

class DesktopServicesTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir dir;
  std::shared_ptr<services::EventsLog> events = std::make_shared<services::EventsLog>(dir.path() / "events.jsonl");

  // Runs the service's fetch and activation and waits for them.
  services::FetchStatus FetchAndActivate(services::DesktopAnalyticsService& service) {
    // The callbacks write to promises on this stack frame, so the helper waits for each one before
    // it goes on. Activation runs whatever status the fetch gave, and the caller judges that
    // status.
    std::promise<services::FetchStatus> fetched;
    service.Fetch(0, [&](services::FetchStatus s) { fetched.set_value(s); });
    auto f = fetched.get_future();
    EXPECT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    services::FetchStatus status = f.get();
    std::promise<void> activated;
    service.Activate([&] { activated.set_value(); });
    EXPECT_EQ(activated.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return status;
  }
};

TEST_F(DesktopServicesTest, RemoteValuesComeFromTheFileAfterFetchAndActivation) {
  // The first value is a JSON string with escaped quotes and comes back unescaped. The second is
  // an object and comes back as compact JSON text.
  auto file = dir.Write("remote.json",
                        R"({"api_config_LIVE":"{\"api_url\":\"x\"}","config_ads_android":{"mediation_type":3}})");
  services::DesktopAnalyticsService service({file, 0.01}, events);
  EXPECT_EQ(service.GetValue("api_config_LIVE"), "");  // nothing active before a fetch
  EXPECT_EQ(FetchAndActivate(service), services::FetchStatus::Success);
  EXPECT_EQ(service.GetValue("api_config_LIVE"), R"({"api_url":"x"})");
  EXPECT_EQ(service.GetValue("config_ads_android"), R"({"mediation_type":3})");  // an object gives its JSON text
  // A key the file lacks reads as an empty string, just like a key read before activation.
  EXPECT_EQ(service.GetValue("remote_db_android_live"), "");
}

TEST_F(DesktopServicesTest, AnAbsentFileIsASuccessfulFetchWithoutValuesAndABadFileAFailure) {
  services::DesktopAnalyticsService absent({dir.path() / "none.json", 0.01}, events);
  // No file at all counts as success with no values. The unreadable file below is a failure and
  // costs one log line.
  EXPECT_EQ(FetchAndActivate(absent), services::FetchStatus::Success);
  EXPECT_EQ(absent.GetValue("api_config_LIVE"), "");

  auto bad = dir.Write("bad.json", "{not json");
  services::DesktopAnalyticsService broken({bad, 0.01}, events);
  EXPECT_EQ(FetchAndActivate(broken), services::FetchStatus::Failure);
  EXPECT_EQ(log().Count("Remote values file cannot be read"), 1);
}

TEST_F(DesktopServicesTest, TheDependencyCheckCompletesOnAWorkerThread) {
  services::DesktopAnalyticsService service({{}, 0.01}, events);
  std::promise<std::pair<services::DependencyStatus, std::thread::id>> done;
  // The thread id is taken inside the callback, since only there does it name the thread that runs
  // the callback.
  service.CheckDependencies([&](services::DependencyStatus s) { done.set_value({s, std::this_thread::get_id()}); });
  auto f = done.get_future();
  ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  auto [status, thread] = f.get();
  EXPECT_EQ(status, services::DependencyStatus::Available);
  EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(DesktopServicesTest, EventsPropertiesAndAttributionLandInTheEventsLogWithoutTokens) {
  services::DesktopAnalyticsService analytics({{}, 0.01}, events);
  services::DesktopAttributionService attribution(events);
  // One parameter of each kind: an integer, a fraction and a string. The dump below shows that 7
  // gains no decimal point, "0" keeps its quotes and the order stays as given.
  analytics.LogEvent("GameWin", {{"level", int64_t{7}}, {"ratio", 0.5}, {"is_test", std::string("0")}});
  analytics.LogEvent("ClickRate");
  analytics.SetUserProperty("TOTAL_ADS", "3");
  attribution.Start({"appTokenSecret", services::AttributionEnvironment::Production, "info"});
  attribution.TrackEvent({"evtTok", 4.99, "USD", {{"product_id", "gem_1"}}, {{"product_id", "gem_1"}}});

  auto lines = testing_support::ReadJsonLines(dir.path() / "events.jsonl");
  // Two events, one user property, the start and one revenue event make five lines, in the order
  // of the calls.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["params"].dump(), R"({"level":7,"ratio":0.5,"is_test":"0"})");
  // An event logged without parameters leaves the key out instead of writing an empty object.
  EXPECT_FALSE(lines[1].contains("params"));
  EXPECT_EQ(lines[2]["kind"], "user_property");
  EXPECT_EQ(lines[2]["value"], "3");
  EXPECT_EQ(lines[3]["environment"], "production");
  EXPECT_EQ(lines[4]["kind"], "revenue");
  EXPECT_EQ(lines[4]["partner_params"]["product_id"], "gem_1");
  std::string text = testing_support::ReadFile(dir.path() / "events.jsonl");
  // The whole text is searched, not single fields, so a token under any key would be found.
  EXPECT_EQ(text.find("appTokenSecret"), std::string::npos);
  EXPECT_EQ(text.find("evtTok"), std::string::npos);
}

TEST(ReachabilityTest, OnlyAddressesThatReachOtherMachinesCount) {
  struct Case {
    const char* address;
    bool routable;
  } cases[] = {{"10.0.0.2", true},     {"192.168.1.20", true}, {"127.0.0.1", false},
               {"169.254.3.4", false}, {"0.0.0.0", false},     {"2001:db8::1", true},
               {"::1", false},         {"fe80::1", false},     {"::", false}};
  for (const auto& c : cases) {
    sockaddr_storage storage{};
    // inet_pton returns 1 only for text valid in the given family, so "::1" fails here and falls
    // to the IPv6 branch. The address sits at a different offset in each structure, which is why
    // the family is set only once the parse has settled it.
    if (inet_pton(AF_INET, c.address, &reinterpret_cast<sockaddr_in*>(&storage)->sin_addr) == 1) {
      storage.ss_family = AF_INET;
    } else {
      ASSERT_EQ(inet_pton(AF_INET6, c.address, &reinterpret_cast<sockaddr_in6*>(&storage)->sin6_addr), 1);
      storage.ss_family = AF_INET6;
    }
    EXPECT_EQ(services::IsRoutableAddress(reinterpret_cast<sockaddr*>(&storage)), c.routable) << c.address;
  }
  // A null address is accepted as input and counts as not routable.
  EXPECT_FALSE(services::IsRoutableAddress(nullptr));
}

}  // namespace
