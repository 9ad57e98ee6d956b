#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json.h"

namespace services {

struct PushSubscriptionState {
  bool subscribed = false;
  std::string pushToken;  // never logged
  std::string userId;
};
struct PushSubscriptionChange {
  PushSubscriptionState from;
  PushSubscriptionState to;
};
struct PushPermissionChange {
  bool from = false;
  bool to = false;
};
struct PushEmailSubscriptionChange {
  bool subscribed = false;
};
struct PushNotification {
  std::string message;
  std::optional<json::Value> additionalData;
};

struct PushStartConfig {
  std::string appId;     // a setting
  std::string senderId;  // a setting
  std::function<void(const PushNotification&)> onOpened;
  std::function<void(const PushNotification&)> onReceived;
};

// The push-notification service: registration and its observers. Calls and
// callbacks on the main thread.
class IPushService {
 public:
  virtual ~IPushService() = default;
  virtual void Start(PushStartConfig config) = 0;
  // Pushes that arrive while the game is in front show as notifications.
  virtual void ShowNotificationsInFocus() = 0;
  virtual void AddSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> observer) = 0;
  virtual void AddPermissionObserver(std::function<void(const PushPermissionChange&)> observer) = 0;
  virtual void AddEmailSubscriptionObserver(std::function<void(const PushEmailSubscriptionChange&)> observer) = 0;
  virtual PushSubscriptionState CurrentSubscription() const = 0;
};

// The push service on this machine and in tests. By default nothing
// registers; with a registration in its settings, starting it reports that
// subscription at the next frame. Tests raise observer calls themselves.
class StandInPushService final : public IPushService {
 public:
  struct Settings {
    std::optional<PushSubscriptionState> registration;
  };

  StandInPushService() = default;
  explicit StandInPushService(Settings settings) : settings_(std::move(settings)) {}

  // Script
  void RaiseSubscriptionChange(const PushSubscriptionChange& change);
  void RaisePermissionChange(const PushPermissionChange& change);
  void RaiseEmailSubscriptionChange(const PushEmailSubscriptionChange& change);
  void RaiseOpened(const PushNotification& notification);
  void RaiseReceived(const PushNotification& notification);
  void SetCurrentSubscription(PushSubscriptionState state) { current_ = std::move(state); }

  const std::vector<PushStartConfig>& starts() const { return starts_; }
  bool showsInFocus() const { return showInFocus_; }

  void Start(PushStartConfig config) override;
  void ShowNotificationsInFocus() override { showInFocus_ = true; }
  void AddSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> observer) override;
  void AddPermissionObserver(std::function<void(const PushPermissionChange&)> observer) override;
  void AddEmailSubscriptionObserver(std::function<void(const PushEmailSubscriptionChange&)> observer) override;
  PushSubscriptionState CurrentSubscription() const override { return current_; }

 private:
  Settings settings_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // read by completions posted to the next frame
  PushSubscriptionState current_;
  bool showInFocus_ = false;
  std::vector<PushStartConfig> starts_;
  std::vector<std::function<void(const PushSubscriptionChange&)>> subscription_;
  std::vector<std::function<void(const PushPermissionChange&)>> permission_;
  std::vector<std::function<void(const PushEmailSubscriptionChange&)>> email_;
};

}  // namespace services
