/*
 * Lets the player settle a conflict between the progress on the device and the progress on the
 * server. DoChooseData opens the chooser directly, while DoMultipleDeviceLogin first shows a
 * notice whose yes answer opens it and whose no answer logs out. Both go through OfferChoice,
 * which runs the opener at once or parks it in m_ChooseDataCallBack for OnSceneLoaded. The chooser
 * ends in KeepLocal or TakeServer, and both raise a force push and start the sync schedule again.
 */
#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/data_sync_utils_server_data.h"
#include "foundation/data/data_sync_utils_summary.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/game_utils_misc.h"
#include "level/game_play_manager.h"
#include "level/tutorial/tutorial_controller.h"
#include "online/api/api_server_manager.h"
#include "online/login/data_login_utils.h"
#include "online/login/server_progress.h"
#include "online/login/ui_choose_data.h"
#include "screens/popups/message_box_data.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/scenes/game_scene_manager.h"
#include "screens/scenes/scene_name.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_msg_box.h"

// Outside the gameplay scene this does nothing. The level stays paused while the player decides;
// KeepLocal or OnChooseServerInGamePlay resumes it.
void APIServerManager::PauseLevelForChoice() {
  if (!GameUtils::InSceneGamePlay()) return;
  if (auto* level = GamePlay::GamePlayManager::Instance()) level->PauseGame(false);
}

// A popup opened during loading or data download would be in the way of the coming scene change,
// so the opener waits for the next OnSceneLoaded. There is one slot: a second deferred choice
// replaces the first.
void APIServerManager::OfferChoice(std::function<void()> opener) {
  if (PopupManager::Instance()->IsActivePopup(UIConstants::UILoading) || GameUtils::InSceneDownloadData())
    m_ChooseDataCallBack = std::move(opener);
  else
    opener();
}

void APIServerManager::OnSceneLoaded(const std::string&) {
  DebugUtils::LogError("OnSceneLoaded InvokeDoChooseData");
  if (!m_ChooseDataCallBack) return;
  // The slot is emptied before the call, so a choice deferred while the opener runs is kept for
  // the next scene. The explicit nullptr is needed because a moved-from std::function has an
  // unspecified state.
  std::function<void()> opener = std::move(m_ChooseDataCallBack);
  m_ChooseDataCallBack = nullptr;
  opener();
}

// Builds one model for each side and hangs the matching outcome on it. The callbacks hold allDatas
// and onChooseData by value, because the player answers long after the caller's references have
// ended.
void APIServerManager::OpenChoosePopup(const std::string& allDatas, const std::optional<json::Value>& dataResponse,
                                       std::function<void()> onChooseData, int userId) {
  ChooseDataModel server = DataSyncUtils::GetServerData(allDatas, dataResponse ? &*dataResponse : nullptr);
  ChooseDataModel local = DataSyncUtils::GetLocalData();
  engine::Ref<APIServerManager> self(this);
  local.onChooseData = [self, onChooseData] {
    if (self) self->KeepLocal(onChooseData);
  };
  server.onChooseData = [self, onChooseData, allDatas] {
    if (self) self->TakeServer(allDatas, onChooseData);
  };
  PopupManager::Instance()->OpenPopup(UIConstants::UIChooseData, [server, local, userId](UIPopup* popup) {
    // A popup of another type is left without data.
    if (auto* choose = dynamic_cast<UIChooseData*>(popup)) choose->Init(server, local, userId);
  });
}

void APIServerManager::DoChooseData(const std::string& allDatas, const std::optional<json::Value>& dataResponse,
                                    std::function<void()> onChooseData, int userId) {
  engine::Ref<APIServerManager> self(this);
  OfferChoice([self, allDatas, dataResponse, onChooseData, userId] {
    if (!self) return;
    PauseLevelForChoice();
    self->OpenChoosePopup(allDatas, dataResponse, onChooseData, userId);
    EventManager::Fire(ServerChooseDataPopupEvent{});
  });
}

// The event is fired when the notice appears, not when the chooser opens after it. Answering yes
// does not go through OfferChoice again, since the scene was already fit for a popup.
void APIServerManager::DoMultipleDeviceLogin(const std::string& allDatas,
                                             const std::optional<json::Value>& dataResponse, int userId,
                                             std::function<void()> onChooseData) {
  engine::Ref<APIServerManager> self(this);
  OfferChoice([self, allDatas, dataResponse, onChooseData, userId] {
    if (!self) return;
    PauseLevelForChoice();
    MessageBoxData box;
    box.title = "notice";
    box.message = "multi_device_login_msg";
    box.yesText = "OK";
    box.noText = "LogOut";
    box.hideCloseBtn = true;
    box.hideOutSideBtn = true;
    box.chooseYes = [self, allDatas, dataResponse, onChooseData, userId] {
      if (self) self->OpenChoosePopup(allDatas, dataResponse, onChooseData, userId);
    };
    box.chooseNo = [self] {
      if (self) self->DoLogOut();
    };
    UIUtils::ShowMsgBox(box);
    EventManager::Fire(ServerChooseDataPopupEvent{});
  });
}

// onChooseData may be empty, as it is when a push reply led here. On the map there is nothing to
// resume; from the download scene the map still has to be loaded.
void APIServerManager::KeepLocal(const std::function<void()>& onChooseData) {
  if (onChooseData) onChooseData();
  if (GameUtils::InSceneDownloadData()) {
    GameSceneManager::Instance()->LoadScene(SCENE_NAME::MAP, true, nullptr);
  } else if (!GameUtils::InSceneMap()) {
    if (auto* level = GamePlay::GamePlayManager::Instance()) level->UnPause();
  }
  // The flag must be up before the schedule starts, because the first tick has no delay and picks
  // the kind of push from it. The change log can go, as a force push carries the whole store.
  RaiseForcePush();
  DataSyncUtils::ClearSyncDatas();
  DoSyncAfterSeconds();
  EventManager::Fire(ServerChooseDataEvent{true});
}

void APIServerManager::TakeServer(const std::string& allDatas, const std::function<void()>& onChooseData) {
  if (onChooseData) onChooseData();
  PopupManager::Instance()->CloseAllPopups();
  // A level paused for the choice is resumed before its scene is replaced.
  if (!GameUtils::InSceneDownloadData() && !GameUtils::InSceneMap()) OnChooseServerInGamePlay();
  GameSceneManager::Instance()->LoadScene(SCENE_NAME::MAP, true, nullptr);
  TopBarManager::Instance()->HideTopBar();
  RaiseForcePush();
  DataSyncUtils::SaveData(ServerProgress::DataItemsOnly(allDatas));
  // Cleared after the save, so that neither older changes nor any logged by the save itself
  // remain; the force push sends the whole store anyway.
  DataSyncUtils::ClearSyncDatas();
  DoSyncAfterSeconds();
  EventManager::Fire(ServerChooseDataEvent{false});
}

// Either instance may be absent, so each is tested by itself.
void APIServerManager::OnChooseServerInGamePlay() {
  if (auto* tutorial = GamePlay::TutorialController::Instance()) tutorial->OnChooseServer();
  if (auto* level = GamePlay::GamePlayManager::Instance()) {
    level->UnPause();
    level->RefreshLevel();
  }
}
