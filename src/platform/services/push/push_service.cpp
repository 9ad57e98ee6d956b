/*
 * Plays a push service in memory: start configs and observers are kept in lists, and the Raise
 * methods call them in the order they were added. Start with a configured registration updates the
 * current subscription at once, but tells observers through the main-thread delivery.
 */
#include "platform/services/push/push_service.h"

#include <memory>

#include "platform/services/main_thread_delivery.h"

namespace services {

void StandInPushService::Start(PushStartConfig config) {
  starts_.push_back(std::move(config));
  if (!settings_.registration) return;
  // Built before current_ is overwritten, so `from` still holds the old state.
  PushSubscriptionChange change{current_, *settings_.registration};
  current_ = *settings_.registration;
  // Observers added right after Start still hear the registration, as with
  // the real service, whose registration completes later.
  std::weak_ptr<int> alive = alive_;
  // The weak pointer expires with the service, so a completion that outlives it never touches
  // `this`.
  DeliverOnMainThread([this, alive, change] {
    if (!alive.expired()) RaiseSubscriptionChange(change);
  });
}

void StandInPushService::RaiseSubscriptionChange(const PushSubscriptionChange& change) {
  current_ = change.to;
  // Loops over a copy, so an observer may add another during the call; the new one first hears the
  // next change.
  for (auto& o : std::vector(subscription_))
    if (o) o(change);
}

void StandInPushService::RaisePermissionChange(const PushPermissionChange& change) {
  for (auto& o : std::vector(permission_))
    if (o) o(change);
}

void StandInPushService::RaiseEmailSubscriptionChange(const PushEmailSubscriptionChange& change) {
  for (auto& o : std::vector(email_))
    if (o) o(change);
}

void StandInPushService::RaiseOpened(const PushNotification& notification) {
  for (auto& s : starts_)
    if (s.onOpened) s.onOpened(notification);
}

void StandInPushService::RaiseReceived(const PushNotification& notification) {
  for (auto& s : starts_)
    if (s.onReceived) s.onReceived(notification);
}

void StandInPushService::AddSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> observer) {
  subscription_.push_back(std::move(observer));
}
void StandInPushService::AddPermissionObserver(std::function<void(const PushPermissionChange&)> observer) {
  permission_.push_back(std::move(observer));
}
void StandInPushService::AddEmailSubscriptionObserver(
    std::function<void(const PushEmailSubscriptionChange&)> observer) {
  email_.push_back(std::move(observer));
}

}  // namespace services
