// What every request sends: its fields in order, the device id, the user
// name rule, the two descriptive texts, and the server settings' override.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/data/preferences_manager.h"
#include "online/analytics/firebase_controller.h"
#include "online/api/api_base.h"
#include "online/api/api_constants.h"
#include "online/login/data_login_utils.h"
#include "online/online_test_support.h"
#include "platform/core/application.h"

namespace api_request_test {

using Names = std::vector<std::string>;

// Requests are built here but not sent: the helpers read the form fields straight from
// GetPostData().
class ApiRequestTest : public online_test::OnlineTest {
 protected:
  // Keeps order and repeats, so a field that is added twice or moved makes the comparison fail.
  static Names NamesOf(const APIBase& r) {
    Names out;
    for (const auto& [k, v] : r.GetPostData().fields()) out.push_back(k);
    return out;
  }
  // Returns a marker for a missing field, because an empty value is a valid result that some tests
  // expect.
  static std::string ValueOf(const APIBase& r, const std::string& name) {
    for (const auto& [k, v] : r.GetPostData().fields())
      if (k == name) return v;
    return "<absent>";
  }
};

// The order differs even between related requests: the device login puts username before user_id,
// the others with both put it after, except the cloud login, which also has username first.
TEST_F(ApiRequestTest, EveryProtocolSendsItsFieldsInItsOrder) {
  const Names userInfo = {"device_id", "user_id", "username", "login_type"};
  struct Case {
    std::function<std::unique_ptr<APIBase>()> make;
    const char* protocol;
    Names fields;
  };
  // The second argument of APIPushData decides the length of its form: with 1 it also carries
  // client_info and basic_info at the end. is_force_update is sent in both forms.
  const Case cases[] = {
      {[] { return std::make_unique<APILoginByDevice>(); },
       "user_login_by_device_id",
       {"device_id", "username", "user_id", "client_info", "basic_info"}},
      {[] { return std::make_unique<APILoginByFaceBook>(); },
       "user_login_by_cloud_username",
       {"device_id", "client_info", "basic_info", "login_type", "username", "user_id", "fullname", "token",
        "avatar_url"}},
      {[] { return std::make_unique<APIPushData>("{}", 0); },
       "user_sync_data",
       {"device_id", "user_id", "username", "login_type", "data_sync", "last_time_sync", "is_force_update"}},
      {[] { return std::make_unique<APIPushData>("{}", 1); },
       "user_sync_data",
       {"device_id", "user_id", "username", "login_type", "data_sync", "last_time_sync", "is_force_update",
        "client_info", "basic_info"}},
      {[] { return std::make_unique<APIGetListEmail>(); }, "email_user_get", userInfo},
      {[] { return std::make_unique<APIHasMail>(); }, "email_user_check_has_mail", userInfo},
      {[] { return std::make_unique<APIMailRead>(4); },
       "email_user_read",
       {"device_id", "user_id", "username", "login_type", "email_id"}},
      {[] { return std::make_unique<APIUserClaimGift>(4); },
       "email_user_claim_gift",
       {"device_id", "user_id", "username", "login_type", "email_id"}},
      {[] { return std::make_unique<APIClaimForceSet>(4); },
       "email_user_claim_force_set",
       {"device_id", "user_id", "username", "login_type", "email_id"}},
      {[] { return std::make_unique<APIClaimForceSetSuccess>(4); },
       "email_user_claim_force_set_success",
       {"device_id", "user_id", "username", "login_type", "email_id"}},
      {[] { return std::make_unique<APITesterDevice>(); }, "utc", {"device_id", "os", "version"}},
      {[] { return std::make_unique<APIEventPopupGet>(); }, "event_popup_get", userInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    auto request = c.make();
    EXPECT_EQ(request->_protocol(), c.protocol);
    EXPECT_EQ(NamesOf(*request), c.fields);
  }
  APIMailRead read(42);
  EXPECT_EQ(ValueOf(read, "email_id"), "42");
  APITesterDevice tester;
  EXPECT_EQ(ValueOf(tester, "os"), "Android");
  EXPECT_EQ(ValueOf(tester, "version"), engine::Application::version());
}

TEST_F(ApiRequestTest, TheSocialAccountIdIsTheUserNameOfTheListAndThePushOnly) {
  // Login type 1 makes the Facebook id the user name, but only for the mail list and the push.
  // Each request is built after the settings it should reflect.
  DataLoginUtils::SetSyncLoginType(1);
  DataLoginUtils::SetFaceBookId("fb-77");
  DataLoginUtils::SetSyncUserId(5);
  EXPECT_EQ(ValueOf(APIGetListEmail(), "username"), "fb-77");
  EXPECT_EQ(ValueOf(APIPushData("{}", 0), "username"), "fb-77");
  // Empty, not absent: the field is still sent, just without a value.
  EXPECT_EQ(ValueOf(APIHasMail(), "username"), "");
  EXPECT_EQ(ValueOf(APIMailRead(1), "username"), "");
  EXPECT_EQ(ValueOf(APIHasMail(), "login_type"), "1");
  EXPECT_EQ(ValueOf(APIHasMail(), "user_id"), "5");
  DataLoginUtils::SetSyncLoginType(0);
  // With login type 0 the list falls back to the device id, although the Facebook id is still
  // stored.
  EXPECT_EQ(ValueOf(APIGetListEmail(), "username"), DataLoginUtils::GetDeviceID());
}

TEST_F(ApiRequestTest, TheDeviceIdIsTheDevicesOwnOrAGeneratedOneThatStays) {
  struct Case {
    const char* system;
    bool generated;
  };
  // An empty id and the placeholders "Default", "=" and "AndroidDefault" do not identify a device,
  // so an id is generated for them. Any other text here is used as it is.
  const Case cases[] = {{"machine-1", false}, {"", true}, {"Default", true}, {"=", true}, {"AndroidDefault", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    // A stored id wins over the system's, so the one from the previous case has to be cleared
    // first.
    DataLoginUtils::SetSyncDeviceId("");
    engine::Application::SetDeviceUniqueIdentifier(c.system);
    const std::string id = DataLoginUtils::GetDeviceID();
    if (c.generated) {
      // A generated id is the platform name followed by a 36-character GUID; a seven-letter name
      // gives 43 characters.
      ASSERT_EQ(id.size(), engine::Application::platformName().size() + 36);
      EXPECT_EQ(id.rfind(engine::Application::platformName(), 0), 0u);
      const std::string guid = id.substr(engine::Application::platformName().size());
      // The dashes mark the 8-4-4-4-12 layout. The character at index 14 is the version digit, 4
      // for a random GUID, and the hex letters must be lower case.
      for (size_t dash : {8, 13, 18, 23}) EXPECT_EQ(guid[dash], '-');
      EXPECT_EQ(guid[14], '4');
      EXPECT_EQ(guid.find_first_of("ABCDEF"), std::string::npos);
    } else {
      EXPECT_EQ(id, c.system);
    }
    // Changing the system's id after the first read shows that the stored id is returned, and the
    // login request below must send that same one.
    engine::Application::SetDeviceUniqueIdentifier("changed");
    EXPECT_EQ(DataLoginUtils::GetDeviceID(), id) << "stored until the key is cleared";
    EXPECT_EQ(APILoginByDevice().GetPostData().fields().front(),
              (std::pair<std::string, std::string>("device_id", id)));
  }
  // An explicit request replaces an id that is already stored, so two calls in a row must give
  // different ones.
  DataLoginUtils::CreateNewDeviceID();
  const std::string first = DataLoginUtils::SyncDeviceId();
  DataLoginUtils::CreateNewDeviceID();
  EXPECT_NE(DataLoginUtils::SyncDeviceId(), first);
}

TEST_F(ApiRequestTest, ClientAndBasicInfoCarryTheirKeysInOrder) {
  PreferencesManager::SetString("onesignal_token", "push-token");
  // The device name belongs to the application and not to this test, so it is kept here and put
  // back below.
  const std::string deviceName = engine::Application::deviceName();
  // The four bytes at the end are one emoji in UTF-8. It is dropped from the JSON, while the space
  // before it stays.
  engine::Application::SetDeviceName("Ann's box \xF0\x9F\x98\x80");
  const json::Value client = json::Parse(DataLoginUtils::ClientDataToJson());
  Names keys;
  // The expected keys are not in alphabetical order, so this also depends on the parser keeping
  // the order of the text.
  for (auto it = client.begin(); it != client.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (Names{"language", "os", "onesignal_token", "onesignal_user_id", "device_name", "app_version",
                         "country", "city", "time_zone", "offset"}));
  EXPECT_EQ(client["onesignal_token"], "push-token");
  EXPECT_EQ(client["device_name"], "Ann's box ");
  EXPECT_EQ(client["country"], "United States");
  EXPECT_EQ(client["app_version"], engine::Application::version());
  engine::Application::SetDeviceName(deviceName);

  DataLoginUtils::SetSyncLastTime("2024/01/02 03:04:05");
  const json::Value basic = json::Parse(DataLoginUtils::BasicDataToJson());
  EXPECT_EQ(basic.begin().key(), "pg");
  EXPECT_EQ(basic["last_time_sync"], "2024/01/02 03:04:05");
}

// Each setting is judged on its own, and an unusable one leaves the built-in value in force. Plain
// http is accepted for the loopback address only. A zero time-out gives the built-in 3, whereas an
// untouched record already brings its own 5.
TEST_F(ApiRequestTest, RemoteServerSettingsOverrideOnlyWithUsableValues) {
  struct Case {
    const char* name;
    // Changes a fresh record, so a case names only the settings in which it differs from the
    // defaults.
    std::function<void(APIServerCfg&)> set;
    std::string url;
    int timeout, schedule;
    std::vector<float> retry;
  };
  const std::string builtIn = *APIConstants::API_URL;
  const std::vector<float> table = {5, 7, 10, 14};
  const Case cases[] = {
      {"defaults of the record", [](APIServerCfg&) {}, builtIn, 5, 3, table},
      {"https address", [](APIServerCfg& c) { c.api_url = "https://game.example/apix"; }, "https://game.example/apix",
       5, 3, table},
      {"plain http elsewhere is refused", [](APIServerCfg& c) { c.api_url = "http://game.example/apix"; }, builtIn, 5,
       3, table},
      {"plain http to loopback", [](APIServerCfg& c) { c.api_url = "http://127.0.0.1:9/apix"; },
       "http://127.0.0.1:9/apix", 5, 3, table},
      {"not an address", [](APIServerCfg& c) { c.api_url = "game server"; }, builtIn, 5, 3, table},
      {"empty address", [](APIServerCfg& c) { c.api_url = ""; }, builtIn, 5, 3, table},
      {"zero time-out and interval", [](APIServerCfg& c) { c.api_timeout_request = 0, c.api_schedule_time = 0; },
       builtIn, 3, 3, table},
      {"new times", [](APIServerCfg& c) { c.api_timeout_request = 8, c.api_schedule_time = 6; }, builtIn, 8, 6, table},
      {"empty retry table", [](APIServerCfg& c) { c.api_retry_time = std::vector<float>{}; }, builtIn, 5, 3, table},
      {"retry table",
       [](APIServerCfg& c) {
         c.api_retry_time = std::vector<float>{1, 2};
       },
       builtIn,
       5,
       3,
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a new run, an address accepted in one case could still be in force when the next
    // expects the built-in one.
    NewRun();
    APIServerCfg cfg;
    c.set(cfg);
    // The record has to be in the facade before InitAPIServerCfg() runs, since that call takes the
    // settings from there.
    FirebaseController::Instance()->set_apiServerConfig(cfg);
    APIConstants::InitAPIServerCfg();
    EXPECT_EQ(*APIConstants::API_URL, c.url);
    EXPECT_EQ(*APIConstants::DEFAULT_TIME_OUT, c.timeout);
    EXPECT_EQ(*APIConstants::DEFAULT_TIME_SCHEDULE, c.schedule);
    EXPECT_EQ(*APIConstants::DEFAULT_TIME_RETRY, c.retry);
  }
  // The refused address in the table above may have left the same message, so the log has to be
  // empty before the check.
  log().Clear();
  APIServerCfg refused;
  refused.api_url = "http://game.example/apix?secret=1";
  FirebaseController::Instance()->set_apiServerConfig(refused);
  APIConstants::InitAPIServerCfg();
  EXPECT_TRUE(log().Contains("not https"));
  EXPECT_FALSE(log().Contains("game.example")) << "addresses are never logged";
}

}  // namespace api_request_test
