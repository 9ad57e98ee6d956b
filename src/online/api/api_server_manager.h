#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/json/json.h"
#include "platform/json/record.h"

class APIResultBase;
class APILoginResult;

// The game-server client: logs in by device or social account (retrying a
// failed login with growing delays), pushes the change log every few
// seconds (the whole store while a full push is pending), offers the
// choice between local and server progress when the server asks for it,
// and logs out. Its timers are timed calls by name: "DoLogin" (one pending
// retry) and the repeating "DoSyncData". Requests run on this object, so
// none answers once it is gone.
class APIServerManager : public SingletonPersistent<APIServerManager> {
 public:
  // False keeps the run away from the server.
  bool enable = true;
  int loginRetryTimes = 0;  // retries scheduled in this run; never reset
  // The opener of the choice popup, kept until the next scene load.
  std::function<void()> m_ChooseDataCallBack;

  JSON_FIELDS_BEGIN(APIServerManager)
  JSON_FIELD(enable)
  JSON_FIELDS_END

  // Starts the login by the stored login type and returns at once; its
  // outcome comes later as a ServerLoginEvent.
  void DoLogin();
  // Links the social account (signing in with the provider when needed),
  // then logs in with it.
  void LoginFaceBook();
  // Signs out, wipes the local progress, and logs in again by device.
  void DoLogOut();
  // Starts the repeating sync tick unless it runs.
  void DoSyncAfterSeconds();
  void StopSyncAfterSeconds();
  void DoSyncData();
  void SendAPIPushData(bool allData, bool forceLastDeviceId);
  void DoRetryLogin();
  // Offers the choice; `onChooseData` is the identity step either side runs first.
  void DoChooseData(const std::string& allDatas, const std::optional<json::Value>& dataResponse,
                    std::function<void()> onChooseData, int userId);
  // The same behind the multi-device notice ("OK" opens the choice, "LogOut" logs out).
  void DoMultipleDeviceLogin(const std::string& allDatas, const std::optional<json::Value>& dataResponse, int userId,
                             std::function<void()> onChooseData);
  void ClearLoginDatas();
  void OnChooseServerInGamePlay();
  void SetUserPropertyStartVersion(const std::optional<std::string>& startVersion);

  // The preference key counting pushes sent and not answered yet: a run that
  // ends with one unanswered starts the next with a full push.
  static constexpr const char* kPushesInFlightKey = "SyncPushInFlight";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The reply as a login reply; none (a retry scheduled and the login
  // announced without a result) for any other reply.
  std::shared_ptr<APILoginResult> LoginReply(const std::shared_ptr<APIResultBase>& reply);
  void OnLoginDeviceResult(const std::shared_ptr<APIResultBase>& reply);
  void OnLoginFaceBookResult(const std::shared_ptr<APIResultBase>& reply);
  void OnPushDataResult(int seq, bool allData, bool force, const std::shared_ptr<APIResultBase>& reply);
  void OnPushDataFailed(int seq);
  void SendLoginFaceBook();
  void LoginFacebookCallBack(const json::Value& profile);
  // A successful login: the choice when asked (false), else the identity
  // step, the force-push or pull flags and the sync (true).
  bool AcceptLogin(const APILoginResult& login, int loginType);
  std::function<void()> IdentityStep(const APILoginResult& login, int loginType);
  void OnSceneLoaded(const std::string& scene);
  // Runs the opener now, or keeps it for the next scene while the start
  // scene or the loading popup is up.
  void OfferChoice(std::function<void()> opener);
  void OpenChoosePopup(const std::string& allDatas, const std::optional<json::Value>& dataResponse,
                       std::function<void()> onChooseData, int userId);
  void KeepLocal(const std::function<void()>& onChooseData);
  void TakeServer(const std::string& allDatas, const std::function<void()>& onChooseData);
  static void PauseLevelForChoice();
  static void PushAnswered();
  // A full (or forced) push is pending from now on; only a push sent from
  // push number `since` on clears it by its success.
  void RaiseFullPush(int since);
  void RaiseForcePush();

  int sceneLoadedToken_ = 0;
  int nextPushSeq_ = 0;    // number of the next push of this run
  int fullRaisedAt_ = 0;   // pushes numbered below did not carry what the full push must
  int forceRaisedAt_ = 0;  // the same for the forced push
};
