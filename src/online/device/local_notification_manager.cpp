/*
 * Builds the device's local notifications and passes them to the platform service, with the id as
 * the handle for replacing or cancelling one.
 */
#include "online/device/local_notification_manager.h"

#include "platform/core/application.h"
#include "platform/services/services.h"

namespace LocalNotificationManager {

void SendNotification(double seconds, const std::string& content, int notificationId) {
  auto service = services::LocalNotifications();
  // The pending notification goes first, so one id stands for at most one reminder, with the
  // newest delay and text.
  service->Cancel(notificationId);
  services::LocalNotification n;
  n.id = notificationId;
  n.delaySeconds = seconds;
  n.title = engine::Application::productName();
  n.message = content;
  n.sound = true;
  n.vibrate = true;
  n.lights = true;
  n.smallIcon = "heart";
  n.smallIconColor = {0.0f, 0.5f, 0.0f, 1.0f};
  n.ticker = "Ticker";
  n.largeIcon = "app_icon";
  service->Schedule(n);
}

void Cancel(int notificationId) { services::LocalNotifications()->Cancel(notificationId); }

void CancelAll() { services::LocalNotifications()->CancelAll(); }

}  // namespace LocalNotificationManager
