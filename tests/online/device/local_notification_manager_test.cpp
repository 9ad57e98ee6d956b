/*
 * Checks that local notifications are kept by id: sending an id again replaces the waiting one,
 * Cancel removes a single id and CancelAll empties the list. The tests use the manager's static
 * calls and then read the fake service's pending map, which leads from the id to the notification
 * and its due time.
 */
#include "online/device/local_notification_manager.h"

#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/engine/clock.h"
#include "support/engine_fixture.h"

namespace {

class LocalNotificationManagerTest : public testing_support::EngineTest {};

TEST_F(LocalNotificationManagerTest, SendingAnIdAgainReplacesItsNotificationDueFromTheSecondCall) {
  LocalNotificationManager::SendNotification(3600, "lives", LocalNotificationManager::HEART_NOTIFICATION_ID);
  // Moves the clock so that the two starting points differ: measured from the second call, a due
  // time kept from the first would be 3480 seconds away, not 3600.
  RunFor(120);
  engine::DateTime second = engine::DeviceClock::UtcNow();
  LocalNotificationManager::SendNotification(3600, "lives again", LocalNotificationManager::HEART_NOTIFICATION_ID);

  auto pending = fakes().localNotifications->Pending();
  ASSERT_EQ(pending.size(), 1u);
  const auto& [notification, due] = pending.at(1000);
  EXPECT_EQ((due - second).WholeSeconds(), 3600);
  EXPECT_EQ(notification.message, "lives again");
  EXPECT_EQ(notification.title, engine::Application::productName());
  EXPECT_TRUE(notification.sound && notification.vibrate && notification.lights);
  EXPECT_EQ(notification.smallIcon, "heart");
  EXPECT_FLOAT_EQ(notification.smallIconColor.g, 0.5f);
  EXPECT_FLOAT_EQ(notification.smallIconColor.r + notification.smallIconColor.b, 0.0f);
  EXPECT_EQ(notification.ticker, "Ticker");
  EXPECT_EQ(notification.largeIcon, "app_icon");
}

TEST_F(LocalNotificationManagerTest, CancelTakesOneAndCancelAllTakesEvery) {
  LocalNotificationManager::SendNotification(60, "lives", LocalNotificationManager::HEART_NOTIFICATION_ID);
  LocalNotificationManager::SendNotification(120, "bonus", LocalNotificationManager::DAILY_BONUS_ID);
  LocalNotificationManager::Cancel(LocalNotificationManager::HEART_NOTIFICATION_ID);
  auto pending = fakes().localNotifications->Pending();
  ASSERT_EQ(pending.size(), 1u);
  // The key 3000 belongs to the daily bonus, so Cancel took the heart entry.
  EXPECT_EQ(pending.begin()->first, 3000);

  // Sent again so that two are waiting and CancelAll has more than one to remove.
  LocalNotificationManager::SendNotification(60, "lives", LocalNotificationManager::HEART_NOTIFICATION_ID);
  LocalNotificationManager::CancelAll();
  EXPECT_TRUE(fakes().localNotifications->Pending().empty());
}

}  // namespace
