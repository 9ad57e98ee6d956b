/*
 * Wraps the social-login service: start-up, sign-in, the profile request and sign-out. The class
 * holds no state of its own; each call fetches the service and passes the provider's result on to
 * the caller's callback.
 */
#include "online/device/facebook_manager.h"

#include "build/build_settings.h"
#include "platform/core/log.h"
#include "platform/services/services.h"

const std::vector<std::string> FacebookManager::LOGIN_PERMISSION = {"public_profile"};
const std::string FacebookManager::API_GET_FB_INFO = "me?fields=name,id,picture.height(256), friends";
const std::string FacebookManager::URL_GRAPH_GET_PROFILE_PICTURE =
    std::string(build_settings::kSocialGraphHost) + "/{0}/picture?type=square&height=256&width=256";

// ActivateApp has to wait until the provider is initialised, so it is called directly or from the
// completion handler. The handler holds the service weakly, so that a pending initialisation does
// not keep it alive.
void FacebookManager::Init() {
  auto social = services::SocialLogin();
  if (social->IsInitialized()) {
    social->ActivateApp();
    return;
  }
  std::weak_ptr<services::ISocialLoginService> service = social;
  social->Init([service] {
    if (auto s = service.lock()) s->ActivateApp();
  });
}

bool FacebookManager::IsLogin() const { return services::SocialLogin()->IsLoggedIn(); }

void FacebookManager::OnSignIn(std::function<void(const services::SocialLoginResult&)> callback) {
  services::SocialLogin()->LogInWithReadPermissions(LOGIN_PERMISSION,
                                                    [callback](const services::SocialLoginResult& result) {
                                                      if (callback) callback(result);
                                                    });
}

void FacebookManager::OnGetFBInfo(std::function<void(const json::Value&, const std::string&)> callback) {
  services::SocialLogin()->GraphGet(API_GET_FB_INFO, [callback](const services::SocialGraphResult& result) {
    // The callback may be empty; the outcome is logged either way, after the caller has handled
    // the reply.
    if (callback) callback(result.resultDictionary, result.error);
    // The reply is personal data: only its outcome goes to the log.
    engine::Log::Error(result.error.empty() ? std::string("OnGetFBInfo : profile received")
                                            : "OnGetFBInfo : " + result.error);
  });
}

void FacebookManager::OnSignOut() { services::SocialLogin()->LogOut(); }
