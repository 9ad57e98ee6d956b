/*
 * Checks the local replacements for notifications, social login and push, which reach no outside
 * service. The schedule just holds what was asked and when it falls due, measured on the device
 * clock that the fixture moves by hand. Login and push take a configured outcome and deliver their
 * answers at a later frame, so the tests make a call, step one frame and only then look at the
 * result.
 */
#include <gtest/gtest.h>

#include "platform/engine/clock.h"
#include "platform/services/notifications/local_notification_service.h"
#include "platform/services/push/push_service.h"
#include "platform/services/social/social_login_service.h"
#include "support/engine_fixture.h"

namespace {

class StandInServicesTest : public testing_support::EngineTest {};

services::LocalNotification Note(int id, double delay, const char* message) {
  services::LocalNotification n;
  n.id = id;
  n.delaySeconds = delay;
  n.message = message;
  return n;
}

TEST_F(StandInServicesTest, TheScheduleKeepsOneNotificationPerIdDueFromTheLastCall) {
  services::LocalNotificationSchedule schedule;
  schedule.Schedule(Note(1000, 60, "first"));
  // Time moves between the two calls for id 1000, so a due time counted from the first call would
  // differ. From the second call it is exactly 3600 seconds after now; from the first it would be
  // 3590.
  RunFor(10);
  engine::DateTime now = engine::DeviceClock::UtcNow();
  schedule.Schedule(Note(1000, 3600, "second"));
  schedule.Schedule(Note(3000, 5, "daily"));
  auto pending = schedule.Pending();
  // Three calls leave two entries, because the second call for id 1000 replaced the first.
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[1000].notification.message, "second");
  EXPECT_EQ((pending[1000].dueUtc - now).WholeSeconds(), 3600);
  schedule.Cancel(1000);
  EXPECT_EQ(schedule.Pending().count(1000), 0u);
  schedule.CancelAll();
  EXPECT_TRUE(schedule.Pending().empty());
}

TEST_F(StandInServicesTest, SocialLoginDefaultsToNotSignedInWithCallbacksAtTheNextFrame) {
  // Without settings both the login and the profile request answer with an error, and there is no
  // token.
  services::StandInSocialLoginService social;
  std::optional<services::SocialLoginResult> login;
  std::optional<services::SocialGraphResult> profile;
  social.LogInWithReadPermissions({"public_profile"}, [&](const services::SocialLoginResult& r) { login = r; });
  social.GraphGet("me", [&](const services::SocialGraphResult& r) { profile = r; });
  // The callback must not run inside the call itself, so a caller can finish its own work before
  // the answer arrives.
  EXPECT_FALSE(login.has_value());
  Step();
  ASSERT_TRUE(login.has_value());
  EXPECT_FALSE(login->error.empty());
  EXPECT_FALSE(login->accessToken.has_value());
  EXPECT_FALSE(social.IsLoggedIn());
  ASSERT_TRUE(profile.has_value());
  EXPECT_FALSE(profile->error.empty());
}

TEST_F(StandInServicesTest, ConfiguredSignInGivesTheTokenUntilSignOut) {
  services::StandInSocialLoginService::Settings settings;
  settings.outcome = services::StandInSocialLoginService::Outcome::SignedIn;
  settings.token = {"tok", "42"};
  settings.profileReply = R"({"id":"42","name":"Ann"})";
  // The default settings answer the profile request with an error, as the test above shows, so a
  // successful reply also needs the error cleared.
  settings.profileError = "";
  services::StandInSocialLoginService social(settings);
  std::optional<services::SocialGraphResult> profile;
  // The login callback may be null; the sign-in still takes effect.
  social.LogInWithReadPermissions({"public_profile"}, nullptr);
  social.GraphGet("me", [&](const services::SocialGraphResult& r) { profile = r; });
  Step();
  EXPECT_TRUE(social.IsLoggedIn());
  EXPECT_EQ(social.CurrentAccessToken()->tokenString, "tok");
  // The reply text was given as JSON and reaches the callback already parsed into a dictionary.
  EXPECT_EQ(profile->resultDictionary["name"], "Ann");
  social.LogOut();
  EXPECT_FALSE(social.IsLoggedIn());
}

TEST_F(StandInServicesTest, AConfiguredPushRegistrationReachesObserversAddedAfterStart) {
  services::StandInPushService push({services::PushSubscriptionState{true, "ptok", "uid"}});
  std::vector<services::PushSubscriptionChange> changes;
  push.Start({"app", "sender", nullptr, nullptr});
  // The observer is added after Start but before the frame in which the registration is delivered,
  // so it still hears the change, and hears it once.
  push.AddSubscriptionObserver([&](const services::PushSubscriptionChange& c) { changes.push_back(c); });
  Step();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].to.userId, "uid");
  EXPECT_EQ(push.CurrentSubscription().pushToken, "ptok");
}

TEST_F(StandInServicesTest, APushRegistrationPendingWhenTheServiceGoesIsDropped) {
  // The service is held by pointer so that it can be destroyed between Start and the frame that
  // would deliver its registration.
  auto push = std::make_unique<services::StandInPushService>(
      services::StandInPushService::Settings{services::PushSubscriptionState{true, "ptok", "uid"}});
  push->Start({"app", "sender", nullptr, nullptr});
  push.reset();
  Step();  // the posted registration finds no service and does nothing
  // Getting this far without a crash is the whole check.
  SUCCEED();
}

}  // namespace
