/*
 * Starts the push service and observes its subscription, permission and e-mail changes. Only a
 * subscription change stores anything: it writes the token and user id to the preferences, where
 * other code can read them.
 */
#include "online/device/one_signal_controller.h"

#include "build/build_settings.h"
#include "foundation/data/preferences_manager.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(OneSignalController);

const std::string OneSignalController::ONE_SIGNAL_APP_ID = build_settings::kPushAppId;
const std::string OneSignalController::GOOGLE_PROJECT_ID = build_settings::kPushSenderId;

namespace {
// A free function, so it stays callable without the component. Additional data is optional and is
// tested before it is dumped.
void HandleNotificationOpened(const services::PushNotification& notification) {
  engine::Log::Info("[HandleNotificationOpened] Message: " + notification.message);
  if (notification.additionalData) {
    engine::Log::Info("[HandleNotificationOpened] Additional Data: " + notification.additionalData->dump());
  } else {
    engine::Log::Info("[HandleNotificationOpened] Additional Data == null");
  }
}
}  // namespace

void OneSignalController::Start() {
  // The handlers use no member: the service may call them after this
  // component is gone.
  auto push = services::Push();
  push->Start(
      {ONE_SIGNAL_APP_ID, GOOGLE_PROJECT_ID, HandleNotificationOpened, [](const services::PushNotification&) {}});
  push->ShowNotificationsInFocus();
  // The service keeps the observer, so a strong pointer captured in it would form a cycle and keep
  // the service alive.
  std::weak_ptr<services::IPushService> service = push;
  push->AddSubscriptionObserver([service](const services::PushSubscriptionChange& change) {
    auto push = service.lock();
    // The service's current token is preferred; the one in the change record serves when the
    // service is already gone. The user id comes from the change record in both cases.
    std::string token = push ? push->CurrentSubscription().pushToken : change.to.pushToken;
    PreferencesManager::SetString("onesignal_token", token);
    PreferencesManager::SetString("onesignal_user_id", change.to.userId);
    engine::Log::Info("OneSignal subscription changed, user id " + change.to.userId);
  });
  push->AddPermissionObserver([](const services::PushPermissionChange& change) {
    engine::Log::Info(std::string("OneSignal permission changed to ") + (change.to ? "granted" : "not granted"));
  });
  push->AddEmailSubscriptionObserver([](const services::PushEmailSubscriptionChange& change) {
    engine::Log::Info(std::string("OneSignal e-mail subscription changed to ") +
                      (change.subscribed ? "subscribed" : "not subscribed"));
  });
}
