#pragma once

#include <string>

// Schedules and cancels the device's local notifications by id; sending an
// id that is pending replaces it.
namespace LocalNotificationManager {

inline constexpr int HEART_NOTIFICATION_ID = 1000;  // lives regained
inline constexpr int CLAIM_COIN_HOTEL_ID = 2000;    // hotel coins to claim (nothing sends it)
inline constexpr int DAILY_BONUS_ID = 3000;         // daily bonus ready

void SendNotification(double seconds, const std::string& content, int notificationId);
void Cancel(int notificationId);
void CancelAll();

}  // namespace LocalNotificationManager
