#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json.h"

namespace services {

// The signed-in player's access token: a credential, never logged or stored
// in the clear.
struct SocialAccessToken {
  std::string tokenString;
  std::string userId;
};

struct SocialLoginResult {
  bool cancelled = false;
  std::string error;  // empty on success
  std::optional<SocialAccessToken> accessToken;
};

// The reply of a profile request: the parsed reply and the error text (empty
// on success). The reply is personal data.
struct SocialGraphResult {
  json::Value resultDictionary = json::Value::object();
  std::string rawResult;
  std::string error;
};

// The social-login provider. Calls and callbacks on the main thread.
class ISocialLoginService {
 public:
  virtual ~ISocialLoginService() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const SocialLoginResult&)> done) = 0;
  // A GET request to the provider's graph interface.
  virtual void GraphGet(const std::string& query, std::function<void(const SocialGraphResult&)> done) = 0;
  virtual void LogOut() = 0;
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
};

// The provider on this machine and in tests: the outcome of a sign-in and the
// profile reply are settings; callbacks arrive at the next frame. The default
// is "not signed in": sign-in fails and the profile request gets an error.
class StandInSocialLoginService final : public ISocialLoginService {
 public:
  enum class Outcome { NotAvailable, Cancelled, SignedIn };
  struct Settings {
    Outcome outcome = Outcome::NotAvailable;
    SocialAccessToken token;  // given on SignedIn
    std::string profileReply = R"({"error":"not signed in"})";
    std::string profileError = "not signed in";  // empty: the profile request succeeds
  };

  StandInSocialLoginService() = default;
  explicit StandInSocialLoginService(Settings settings) : settings_(std::move(settings)) {}

  Settings& settings() { return settings_; }
  const std::vector<std::vector<std::string>>& signIns() const { return signIns_; }
  const std::vector<std::string>& queries() const { return queries_; }
  int activations() const { return activations_; }
  int initCalls() const { return initCalls_; }
  int signOuts() const { return signOuts_; }

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override { ++activations_; }
  bool IsLoggedIn() const override { return token_.has_value(); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const SocialLoginResult&)> done) override;
  void GraphGet(const std::string& query, std::function<void(const SocialGraphResult&)> done) override;
  void LogOut() override;
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return token_; }

 private:
  Settings settings_;
  bool initialized_ = false;
  std::optional<SocialAccessToken> token_;
  std::vector<std::vector<std::string>> signIns_;
  std::vector<std::string> queries_;
  int activations_ = 0;
  int initCalls_ = 0;
  int signOuts_ = 0;
};

}  // namespace services
