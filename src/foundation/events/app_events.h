#pragma once

#include <memory>
#include <string>

class APILoginResult;

// The records that travel over the event bus. Each is a small value; the
// hearers read current values themselves where a record has no fields.

struct BoostChangeEvent {};   // booster counts changed
struct CoinChangeEvent {};    // coins of some hotel changed
struct GemChangeEvent {};     // gems changed
struct HeartChangeEvent {};   // the stored life count changed
struct UnLimitHeartEvent {};  // an unlimited-lives period was started or extended

// The current hotel changed to `hotelId` (of region `regionId`, or 0 when not given).
struct OnMapChangeEvent {
  int hotelId = 0;
  int regionId = 0;
};

struct EmailUpdateEvent {};  // the new-mail flag or the mail list was refreshed (or a refresh failed)

// A login attempt reached a result; the reply is shared and may be absent
// when no usable reply came.
struct ServerLoginEvent {
  std::shared_ptr<APILoginResult> result;
};

struct ServerLogoutEvent {};  // the player logged out; local progress was wiped and reloaded

// The choice between local and server progress was settled: true = the local
// progress was kept, false = the server progress replaced it.
struct ServerChooseDataEvent {
  bool chooseLocal = false;
};

struct ServerChooseDataPopupEvent {};  // the progress-choice popup or the multi-device notice was opened
struct GamePauseContinueEvent {};      // play resumes from the pause popup or restarts from the lose popup
struct GamePauseQuitEvent {};          // the player leaves the level from the pause popup
struct LevelGoalQuit {};               // the level-goal popup was closed without playing

// An upgrade level of item `id` (upgrade configuration `configName`) of hotel
// `hotelId` was bought, or its delivery claimed.
struct UpgradeItemEvent {
  int id = 0;
  std::string configName;
  int hotelId = 0;
};

// The delivery of an upgrade of item `id` was claimed; views of that item refresh.
struct UpgradeUpdateUiEvent {
  int id = 0;
  std::string configName;
};
