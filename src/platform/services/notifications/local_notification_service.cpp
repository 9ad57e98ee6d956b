/*
 * Keeps pending notifications in a map by id and reports each change to the events log when one
 * was given. Nothing here shows a notification or drops it once due: an entry stays until it is
 * cancelled or replaced.
 */
#include "platform/services/notifications/local_notification_service.h"

#include "platform/engine/clock.h"

namespace services {

void LocalNotificationSchedule::Schedule(const LocalNotification& notification) {
  ++scheduleCalls_;
  engine::DateTime due = engine::DeviceClock::UtcNow().AddSeconds(notification.delaySeconds);
  pending_[notification.id] = ScheduledNotification{notification, due};
  if (log_)
    log_->Append("local_notification", {{"kind", "schedule"},
                                        {"id", notification.id},
                                        {"delay_seconds", notification.delaySeconds},
                                        {"title", notification.title},
                                        {"message", notification.message}});
}

void LocalNotificationSchedule::Cancel(int id) {
  // An id that is not pending erases nothing, yet the cancel is still logged.
  pending_.erase(id);
  if (log_) log_->Append("local_notification", {{"kind", "cancel"}, {"id", id}});
}

void LocalNotificationSchedule::CancelAll() {
  pending_.clear();
  if (log_) log_->Append("local_notification", {{"kind", "cancel_all"}});
}

std::map<int, ScheduledNotification> LocalNotificationSchedule::Pending() const { return pending_; }

}  // namespace services
