/*
 * Plays the provider from `settings_`: calls are recorded, and results go back through
 * DeliverOnMainThread. `token_` is the sign-in state that the login sets, LogOut clears, and
 * IsLoggedIn and CurrentAccessToken read. GraphGet does not consult it, so a profile reply depends
 * on the settings alone.
 */
#include "platform/services/social/social_login_service.h"

#include "platform/services/main_thread_delivery.h"

namespace services {

void StandInSocialLoginService::Init(std::function<void()> onInitComplete) {
  ++initCalls_;
  initialized_ = true;
  DeliverOnMainThread(std::move(onInitComplete));
}

void StandInSocialLoginService::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                         std::function<void(const SocialLoginResult&)> done) {
  signIns_.push_back(permissions);
  SocialLoginResult result;
  switch (settings_.outcome) {
    case Outcome::NotAvailable:
      result.error = "social login is not available on this machine";
      break;
    case Outcome::Cancelled:
      result.cancelled = true;
      break;
    case Outcome::SignedIn:
      result.accessToken = settings_.token;
      // Stored before the callback is queued, so IsLoggedIn is already true when `done` runs. The
      // other two outcomes leave an earlier token in place.
      token_ = settings_.token;
      break;
  }
  if (done) DeliverOnMainThread([done = std::move(done), result] { done(result); });
}

void StandInSocialLoginService::GraphGet(const std::string& query, std::function<void(const SocialGraphResult&)> done) {
  queries_.push_back(query);
  SocialGraphResult result;
  result.rawResult = settings_.profileReply;
  result.error = settings_.profileError;
  try {
    json::Value parsed = json::Parse(result.rawResult);
    // A reply such as `[1]` parses but is no object: the dictionary stays empty and no error is
    // added.
    if (parsed.is_object()) result.resultDictionary = std::move(parsed);
  } catch (const json::JsonError&) {
    // An error from the settings wins over the parse error.
    if (result.error.empty()) result.error = "the profile reply is not JSON";
  }
  if (done) DeliverOnMainThread([done = std::move(done), result] { done(result); });
}

void StandInSocialLoginService::LogOut() {
  ++signOuts_;
  token_.reset();
}

}  // namespace services
