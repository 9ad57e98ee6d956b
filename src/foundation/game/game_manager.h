#pragma once

#include <string>

#include "foundation/events/app_events.h"
#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/engine.h"

// Ties the lives rules to the application's life: the life tick from
// start-up on, the reminders on suspension and quit (cancelled at start and
// on resume), a life spent when the application quits during a level, the
// top bar's configuration stack emptied on every scene load, and the flag
// that sends the first map visit of a run to the newest playable hotel.
class GameManager : public SingletonPersistent<GameManager> {
 public:
  // Once, after the tables and the general level data have loaded.
  void Init();
  // The life tick.
  void UpdateInterval();
  void ResetOpenNewestMap() { needOpenNewestMap = false; }
  // The daily-bonus reminder, then the lives reminder.
  void ScheduleNotification();
  void UnscheduleNotification();
  void ServerChooseDataEvent(const ::ServerChooseDataEvent& e);
  void OnSceneLoaded(const std::string& scene);

  bool needOpenNewestMap = true;

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::RoutineHandle tick_;
  int sceneLoadedToken_ = 0;
  bool listening_ = false;
};
