#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/services/social/social_login_service.h"

// The wrapper of the social-login provider used by the social login.
class FacebookManager {
 public:
  static const std::vector<std::string> LOGIN_PERMISSION;
  static const std::string API_GET_FB_INFO;
  // {0} = the user id.
  static const std::string URL_GRAPH_GET_PROFILE_PICTURE;

  void Init();
  bool IsLogin() const;
  // The callback receives the provider's result, whatever it is.
  void OnSignIn(std::function<void(const services::SocialLoginResult&)> callback);
  // The callback receives the reply (its "id" and "name" are read) and the
  // error text (empty on success).
  void OnGetFBInfo(std::function<void(const json::Value&, const std::string&)> callback);
  void OnSignOut();
};
