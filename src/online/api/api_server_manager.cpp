/*
 * Logs the player in and out and prepares the state that syncing starts from. DoLogin sends the
 * request for the stored login type; the reply handlers set the server time and pass a success to
 * AcceptLogin, which either offers the progress choice or stores the identity and starts the sync
 * timer. LoginFaceBook and DoLogOut change the stored login data and then join the same path, so
 * those writes have to come before the request.
 */
#include "online/api/api_server_manager.h"

#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/data_sync_utils_server_data.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/time_utils.h"
#include "level/game_play_manager.h"
#include "level/tutorial/tutorial_controller.h"
#include "online/analytics/firebase_controller.h"
#include "online/api/api_base.h"
#include "online/api/api_constants.h"
#include "online/api/api_extensions.h"
#include "online/api/api_login_result.h"
#include "online/device/social_platform_manager.h"
#include "online/login/data_login_utils.h"
#include "online/login/server_progress.h"
#include "platform/core/format.h"
#include "platform/services/services.h"
#include "platform/templates/component_registry.h"
#include "screens/audio/audio_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/scenes/game_scene_manager.h"
#include "screens/scenes/scene_name.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_msg_box.h"

ENGINE_REGISTER_COMPONENT(APIServerManager);

namespace {
constexpr const char* kFacebookSuffix = "Faceboook";
}  // namespace

void APIServerManager::Awake() {
  SingletonPersistent::Awake();
  // A duplicate leaves before it registers anything, so its sceneLoadedToken_ stays 0 and
  // OnDestroy removes no listener for it.
  if (instance.get() != this) return;
  RegisterMethod("DoLogin", &APIServerManager::DoLogin);
  RegisterMethod("DoSyncData", &APIServerManager::DoSyncData);
  sceneLoadedToken_ =
      engine::Engine::Get().AddSceneLoadedListener([this](const std::string& scene) { OnSceneLoaded(scene); });
  // A push of the last run that was never answered may not have arrived.
  if (PreferencesManager::GetInt(kPushesInFlightKey, 0) > 0) {
    // The full push is requested before the counter is cleared, so a stop between the two repeats
    // the request rather than losing it.
    DataLoginUtils::SetSyncAllDatas(1);
    PreferencesManager::SetInt(kPushesInFlightKey, 0);
  }
}

void APIServerManager::OnDestroy() {
  if (sceneLoadedToken_) engine::Engine::Get().RemoveSceneLoadedListener(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void APIServerManager::DoLogin() {
  if (!enable) return;
  if (DataLoginUtils::SyncLoginType() == DataLoginUtils::FACEBOOK) {
    SendLoginFaceBook();
    return;
  }
  APIExtensions::SendPostAPI(
      this, APILoginByDevice(), [this](std::shared_ptr<APIResultBase> reply) { OnLoginDeviceResult(reply); },
      [this](int64_t, const std::string&) { DoRetryLogin(); });
}

void APIServerManager::SendLoginFaceBook() {
  APIExtensions::SendPostAPI(
      this, APILoginByFaceBook(), [this](std::shared_ptr<APIResultBase> reply) { OnLoginFaceBookResult(reply); },
      nullptr);
}

std::function<void()> APIServerManager::IdentityStep(const APILoginResult& login, int loginType) {
  // Captures copies instead of the reply, since the choice popup may run this step long after the
  // reply is gone.
  return [this, loginType, userId = login.userId, fullName = login.fullName, startVersion = login.start_version] {
    if (loginType == DataLoginUtils::FACEBOOK) DataLoginUtils::SetSyncLoginType(loginType);
    DataLoginUtils::SetSyncUserId(userId);
    if (loginType == DataLoginUtils::DEVICE) DataLoginUtils::SetSyncLoginType(loginType);
    DataLoginUtils::SetSyncFullName(fullName);
    SetUserPropertyStartVersion(startVersion);
  };
}

bool APIServerManager::AcceptLogin(const APILoginResult& login, int loginType) {
  std::function<void()> identity = IdentityStep(login, loginType);
  // While a choice is open the new user id is not stored, and the sync timer is stopped so that it
  // sends nothing before the player picks a side.
  if (login.showChoicePopup == 1) {
    DoChooseData(login.allDatas, login.dataResponse, identity, login.userId);
    StopSyncAfterSeconds();
    return false;
  }
  identity();
  // Force push wins when both flags are 1, so a pull does not overwrite the local progress.
  if (login.needForcePush == 1) {
    // With nextPushSeq_ at 4, late answers to pushes 0 to 3 cannot clear the pending full push;
    // push 4 is the first that can.
    RaiseFullPush(nextPushSeq_);
  } else if (login.needPull == 1) {
    DataSyncUtils::SaveData(ServerProgress::DataItemsOnly(login.allDatas));
    DataSyncUtils::ClearSyncDatas();
  }
  DoSyncAfterSeconds();
  return true;
}

std::shared_ptr<APILoginResult> APIServerManager::LoginReply(const std::shared_ptr<APIResultBase>& reply) {
  auto login = std::dynamic_pointer_cast<APILoginResult>(reply);
  if (!login) {
    DoRetryLogin();
    EventManager::Fire(ServerLoginEvent{nullptr});
  }
  return login;
}

void APIServerManager::OnLoginDeviceResult(const std::shared_ptr<APIResultBase>& reply) {
  auto login = LoginReply(reply);
  if (!login) return;
  if (login->IsSucessRequest()) {
    TimeUtils::SyncServerTime(login->serverTime);
    // No event here while a choice is open: AcceptLogin returned false and the identity is still
    // unsettled.
    if (AcceptLogin(*login, DataLoginUtils::DEVICE)) EventManager::Fire(ServerLoginEvent{login});
    return;
  }
  if (login->needCreateNewDeviceId == 1) {
    DataLoginUtils::CreateNewDeviceID();
    DoLogin();
  }
}

void APIServerManager::OnLoginFaceBookResult(const std::shared_ptr<APIResultBase>& reply) {
  auto login = LoginReply(reply);
  if (!login) return;
  if (login->IsSucessRequest()) {
    DataLoginUtils::SetSyncLoginType(DataLoginUtils::FACEBOOK);
    TimeUtils::SyncServerTime(login->serverTime);
    // Unlike the device login, this is announced before the identity step and also when a choice
    // follows, so listeners cannot count on the new user id being stored.
    EventManager::Fire(ServerLoginEvent{login});
    AcceptLogin(*login, DataLoginUtils::FACEBOOK);
    return;
  }
  if (login->reloginAsNew == 1) {
    DataLoginUtils::SetSyncUserId(0);
    DoLogin();
  } else {
    DoRetryLogin();
  }
}

void APIServerManager::DoRetryLogin() {
  // Checked before the counter moves, so a second failure during the wait does not skip a delay.
  if (IsInvoking("DoLogin")) return;
  const std::vector<float>& table = *APIConstants::DEFAULT_TIME_RETRY;
  // The built-in table gives 5, 7, 10, 14 and then 14 again: at loginRetryTimes 4 the index is
  // held at 3. For an empty table size() - 1 would wrap, hence the fixed 14.
  const float delay = table.empty() ? 14.0f : table[std::min<size_t>(loginRetryTimes, table.size() - 1)];
  Invoke("DoLogin", delay);
  ++loginRetryTimes;
  DebugUtils::Log("DoRetryLogin : " + engine::Format("{0}", delay));
}

void APIServerManager::SetUserPropertyStartVersion(const std::optional<std::string>& startVersion) {
  DebugUtils::LogError("SetUserPropertyStartVersion");
  if (!startVersion || startVersion->empty()) return;
  if (auto* analytics = engine::FindObjectOfType<FirebaseController>())
    analytics->SetUserProperty("start_version", *startVersion);
}

void APIServerManager::LoginFaceBook() {
  UIUtils::ShowLoadIndicator(5, nullptr, kFacebookSuffix);
  FacebookManager& provider = SocialPlatformManager::Instance()->facebookManager;
  if (provider.IsLogin() && !DataLoginUtils::FaceBookId().empty()) {
    UIUtils::HideLoadIndicator(kFacebookSuffix);
    StopSyncAfterSeconds();
    DataLoginUtils::SetSyncLoginType(DataLoginUtils::FACEBOOK);
    SendLoginFaceBook();
    return;
  }
  // Keeps the sync timer quiet while the account changes; AcceptLogin or the failure branch below
  // starts it again.
  StopSyncAfterSeconds();
  // The provider's callbacks are not routines of this object and may come after it is gone, so
  // each tests this reference first.
  engine::Ref<APIServerManager> self(this);
  provider.OnSignIn([self](const services::SocialLoginResult&) {
    if (!self) return;
    SocialPlatformManager::Instance()->facebookManager.OnGetFBInfo(
        [self](const json::Value& profile, const std::string& error) {
          if (!self) return;
          UIUtils::HideLoadIndicator(kFacebookSuffix);
          // Both keys are required because LoginFacebookCallBack indexes them without a test of
          // its own.
          const bool hasProfile = profile.is_object() && profile.contains("id") && profile.contains("name");
          if (hasProfile && error.empty()) {
            self->LoginFacebookCallBack(profile);
          } else {
            self->DoSyncAfterSeconds();
            EventManager::Fire(ServerLoginEvent{nullptr});
          }
        });
  });
}

void APIServerManager::LoginFacebookCallBack(const json::Value& profile) {
  auto text = [](const json::Value& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
  StopSyncAfterSeconds();
  const std::string id = text(profile["id"]);
  // The login request is built without arguments, so the account's id, name, picture and token are
  // stored before it is sent.
  DataLoginUtils::SetFaceBookId(id);
  DataLoginUtils::SetFaceBookName(text(profile["name"]));
  DataLoginUtils::SetFaceBookAvatarUrl(engine::Format(FacebookManager::URL_GRAPH_GET_PROFILE_PICTURE, id));
  const auto token = services::SocialLogin()->CurrentAccessToken();
  DataLoginUtils::SetFaceBookToken(token ? token->tokenString : "");
  SendLoginFaceBook();
}

void APIServerManager::ClearLoginDatas() {
  DataLoginUtils::SetSyncLoginType(DataLoginUtils::DEVICE);
  DataLoginUtils::SetSyncUserId(0);
  DataLoginUtils::SetSyncUserName("");
  DataLoginUtils::SetSyncAllDatas(0);
  DataLoginUtils::SetSyncForceLastDeviceId(0);
  DataLoginUtils::SetSyncDeviceId("");
  DataLoginUtils::SetSyncLastTime("");
}

void APIServerManager::DoLogOut() {
  if (GameUtils::InSceneGamePlay()) {
    if (auto* tutorial = GamePlay::TutorialController::Instance()) tutorial->OnChooseServer();
    if (auto* level = GamePlay::GamePlayManager::Instance()) level->RefreshLevel();
    AudioManager::Instance()->StopAll();
  }
  TopBarManager::Instance()->HideTopBar();
  SocialPlatformManager::Instance()->facebookManager.OnSignOut();
  DataSyncUtils::DeleteAllKeyWithIgnore();
  DataSyncUtils::ReloadGameData();
  // Has to precede DoLogin below: with the stored type still FACEBOOK, that call would send the
  // Facebook login again.
  ClearLoginDatas();
  PopupManager::Instance()->CloseAllPopups();
  GameSceneManager::Instance()->LoadScene(SCENE_NAME::MAP, true, nullptr);
  EventManager::Fire(ServerLogoutEvent{});
  DoLogin();
}
