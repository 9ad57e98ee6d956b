#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/date_time.h"
#include "platform/services/events_log.h"

namespace services {

struct NotificationColor {
  float r = 0, g = 0, b = 0, a = 1;
};

// One local notification as the device shows it.
struct LocalNotification {
  int id = 0;
  double delaySeconds = 0;
  std::string title;
  std::string message;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string smallIcon;  // a built-in icon of the facility
  NotificationColor smallIconColor;
  std::string ticker;
  std::string largeIcon;  // a resource of the application
};

// A pending notification with the device time it is due at.
struct ScheduledNotification {
  LocalNotification notification;
  engine::DateTime dueUtc;
};

// The device's local-notification facility. Scheduling an id that is pending
// replaces it. All calls on the main thread.
class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  // Pending notifications by id.
  virtual std::map<int, ScheduledNotification> Pending() const = 0;
};

// Keeps the schedule in memory (due times from the device clock) and, when
// given an events log, records every change in it. Serves this machine and,
// without a log, tests.
class LocalNotificationSchedule final : public ILocalNotificationService {
 public:
  explicit LocalNotificationSchedule(std::shared_ptr<EventsLog> log = nullptr) : log_(std::move(log)) {}
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::map<int, ScheduledNotification> Pending() const override;

  int scheduleCalls() const { return scheduleCalls_; }

 private:
  std::shared_ptr<EventsLog> log_;
  std::map<int, ScheduledNotification> pending_;
  int scheduleCalls_ = 0;
};

}  // namespace services
