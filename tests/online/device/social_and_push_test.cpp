/*
 * Runs the social login and the push controller against fake services. Replies and start-up work
 * arrive with the next frame, so a test makes its call, steps once and then reads what the fake
 * recorded. A second concern runs through the tests: profile data and the push token must reach
 * the caller or the preferences but stay out of the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "build/build_settings.h"
#include "foundation/data/preferences_manager.h"
#include "online/device/facebook_manager.h"
#include "online/device/one_signal_controller.h"
#include "online/device/social_platform_manager.h"
#include "support/engine_fixture.h"

namespace {

class SocialAndPushTest : public testing_support::EngineTest {};

TEST_F(SocialAndPushTest, TheProviderIsInitialisedOnceThenOnlyActivated) {
  SocialPlatformManager::Instance();
  Step();  // Start
  auto& social = *fakes().socialLogin;
  EXPECT_EQ(social.initCalls(), 1);
  EXPECT_EQ(social.activations(), 0);  // the activation follows the init completion
  Step();
  EXPECT_EQ(social.activations(), 1);
  // The provider's state is shared, not kept per FacebookManager: this new object finds it
  // initialised, so Init() activates at once, without another frame.
  FacebookManager().Init();
  EXPECT_EQ(social.initCalls(), 1);
  EXPECT_EQ(social.activations(), 2);
}

TEST_F(SocialAndPushTest, SignInAsksForThePublicProfileAndPassesAnyResultOn) {
  FacebookManager facebook;
  int calls = 0;
  std::string error;
  facebook.OnSignIn([&](const services::SocialLoginResult& r) {
    ++calls;
    error = r.error;
  });
  Step();
  // The failed sign-in comes through the same callback as a success would, with the error text
  // filled in.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(error.empty());  // the desktop default: not signed in
  EXPECT_FALSE(facebook.IsLogin());
  ASSERT_EQ(fakes().socialLogin->signIns().size(), 1u);
  EXPECT_EQ(fakes().socialLogin->signIns()[0], std::vector<std::string>{"public_profile"});
}

TEST_F(SocialAndPushTest, TheProfileReplyReachesTheCallerButNeverTheLog) {
  auto& settings = fakes().socialLogin->settings();
  settings.profileReply = R"({"id":"4711","name":"Private Person"})";
  settings.profileError = "";
  FacebookManager facebook;
  std::string name, error = "unset";
  facebook.OnGetFBInfo([&](const json::Value& reply, const std::string& e) {
    name = reply.value("name", "");
    error = e;
  });
  Step();
  EXPECT_EQ(fakes().socialLogin->queries(), std::vector<std::string>{"me?fields=name,id,picture.height(256), friends"});
  EXPECT_EQ(name, "Private Person");
  EXPECT_EQ(error, "");
  EXPECT_FALSE(log().Contains("Private Person"));
  EXPECT_FALSE(log().Contains("4711"));

  // The body is JSON here too, but the error text decides: it is passed on and, unlike the
  // profile, written to the log.
  settings.profileReply = R"({"error":"expired"})";
  settings.profileError = "session expired";
  facebook.OnGetFBInfo([&](const json::Value&, const std::string& e) { error = e; });
  Step();
  EXPECT_EQ(error, "session expired");
  EXPECT_TRUE(log().Contains("OnGetFBInfo : session expired"));
}

TEST_F(SocialAndPushTest, TheProfilePictureAddressTakesTheUserId) {
  // The {0} must still be in the constant, as the user id is filled in later.
  EXPECT_EQ(FacebookManager::URL_GRAPH_GET_PROFILE_PICTURE,
            std::string(build_settings::kSocialGraphHost) + "/{0}/picture?type=square&height=256&width=256");
}

TEST_F(SocialAndPushTest, PushRegistrationStoresTheTokenAndUserIdWithoutLoggingTheToken) {
  OneSignalController::Instance();
  Step();  // Start
  auto& push = *fakes().push;
  ASSERT_EQ(push.starts().size(), 1u);
  EXPECT_EQ(push.starts()[0].appId, build_settings::kPushAppId);
  EXPECT_EQ(push.starts()[0].senderId, build_settings::kPushSenderId);
  EXPECT_TRUE(push.showsInFocus());
  EXPECT_EQ(PreferencesManager::GetString("onesignal_token"), "");

  // The current subscription says "old" while the change below says "push-user-9"; the different
  // values show that the stored user id is taken from the event.
  push.SetCurrentSubscription({true, "device-push-token", "old"});
  push.RaiseSubscriptionChange({{}, {true, "device-push-token", "push-user-9"}});
  EXPECT_EQ(PreferencesManager::GetString("onesignal_token"), "device-push-token");
  EXPECT_EQ(PreferencesManager::GetString("onesignal_user_id"), "push-user-9");
  EXPECT_FALSE(log().Contains("device-push-token"));
}

TEST_F(SocialAndPushTest, AnOpenedPushIsOnlyLogged) {
  OneSignalController::Instance();
  Step();
  fakes().push->RaiseOpened({"Come back!", json::Parse(R"({"k":1})")});
  // With no additional data there is nothing to print, so the handler has to take its null branch
  // and not read the empty optional.
  fakes().push->RaiseOpened({"Again", std::nullopt});
  EXPECT_TRUE(log().Contains(R"({"k":1})"));
  EXPECT_TRUE(log().Contains("[HandleNotificationOpened] Additional Data == null"));
}

}  // namespace
