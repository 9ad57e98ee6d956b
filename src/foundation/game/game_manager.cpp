/*
 * Connects engine callbacks to the lives and reminder rules. Init starts the repeating tick that
 * refills lives, while Start clears pending reminders and hooks the server-choice event and scene
 * loads; OnDestroy undoes those two hooks. Pausing schedules the reminders and resuming cancels
 * them. Quitting settles the life of a running level first, then schedules.
 */
#include "foundation/game/game_manager.h"

#include <exception>

#include "foundation/events/event_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/log_manager.h"
#include "level/game_play_manager.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "online/device/local_notification_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/top_bar/top_bar_manager.h"

ENGINE_REGISTER_COMPONENT(GameManager);

void GameManager::Init() {
  HeartManager::Init();
  // The callback holds a Ref instead of a bare pointer, so a tick that arrives after the manager
  // is destroyed finds null and does nothing.
  tick_ = BehaviourExtensions::InvokeRepeatingSafe(
      this,
      [self = engine::Ref<GameManager>(this)] {
        if (GameManager* m = self.get()) m->UpdateInterval();
      },
      0.0, 0.5);
}

void GameManager::UpdateInterval() { HeartManager::UpdateHeart(); }

void GameManager::ScheduleNotification() {
  DailyBonusManager::CheckPushNotification();
  HeartManager::CheckPushNotification();
}

void GameManager::UnscheduleNotification() {
  DebugUtils::LogError("UnscheduleNotification");
  LocalNotificationManager::CancelAll();
}

void GameManager::ServerChooseDataEvent(const ::ServerChooseDataEvent&) { HeartManager::ResetParse(); }

void GameManager::OnSceneLoaded(const std::string&) { TopBarManager::Instance()->ClearTopBarConfig(); }

void GameManager::Start() {
  UnscheduleNotification();
  EventManager::Subscribe(this, &GameManager::ServerChooseDataEvent);
  sceneLoadedToken_ = engine::Engine::Current()->AddSceneLoadedListener(
      [self = engine::Ref<GameManager>(this)](const std::string& scene) {
        if (GameManager* m = self.get()) m->OnSceneLoaded(scene);
      });
  listening_ = true;
}

void GameManager::OnDestroy() {
  // Set only at the end of Start, so a copy destroyed before it started has no hooks to undo.
  if (!listening_) return;
  EventManager::Unsubscribe(this, &GameManager::ServerChooseDataEvent);
  if (engine::Engine* e = engine::Engine::Current()) e->RemoveSceneLoadedListener(sceneLoadedToken_);
  listening_ = false;
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused)
    ScheduleNotification();
  else
    UnscheduleNotification();
}

void GameManager::OnApplicationQuit() {
  auto* level = GamePlay::GamePlayManager::Instance();
  // The life goes before the reminders are scheduled, because the lives reminder depends on the
  // count: a last life spent here turns 1 into 0, and a reminder can be scheduled instead of
  // cancelled.
  if (GameUtils::InSceneGamePlay() && level && level->IsInGame()) HeartManager::Minus();
  try {
    ScheduleNotification();
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("OnApplicationQuit :") + e.what());
  }
}
