/*
 * Sends the player's data to the server on a repeating timer and keeps track of what still has to
 * be sent. DoSyncData picks a force, full or changes-only push, and SendAPIPushData gives each a
 * rising sequence number. Replies can arrive late or out of order, so a pending flag is dropped
 * only by a push numbered at or above the mark stored when the flag was raised.
 */
#include <algorithm>

#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/data_sync_utils_upload.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/utils/game_utils_misc.h"
#include "online/api/api_base.h"
#include "online/api/api_constants.h"
#include "online/api/api_extensions.h"
#include "online/api/api_push_data_result.h"
#include "online/api/api_server_manager.h"
#include "online/login/data_login_utils.h"

// Calling this while the timer runs keeps the current rhythm instead of starting a second timer.
void APIServerManager::DoSyncAfterSeconds() {
  if (IsInvoking("DoSyncData")) return;
  InvokeRepeating("DoSyncData", 0, *APIConstants::DEFAULT_TIME_SCHEDULE);
}

void APIServerManager::StopSyncAfterSeconds() { CancelInvoke("DoSyncData"); }

// The mark only moves up. If push 6 fails first the mark is 7, and a later failure of push 5 asks
// for 6 but leaves it at 7, so the answer to push 6 or below cannot clear the flag.
void APIServerManager::RaiseFullPush(int since) {
  DataLoginUtils::SetSyncAllDatas(1);
  fullRaisedAt_ = std::max(fullRaisedAt_, since);
}

// With nextPushSeq_ at 8, a late answer to push 7 leaves the flag up and push 8 can clear it.
void APIServerManager::RaiseForcePush() {
  DataLoginUtils::SetSyncForceLastDeviceId(1);
  forceRaisedAt_ = nextPushSeq_;
}

void APIServerManager::DoSyncData() {
  if (DataLoginUtils::SyncLoginType() == -1) return;
  if (!GameUtils::HasInternet()) {
    // The change log stays; the next online tick sends the whole store.
    RaiseFullPush(nextPushSeq_);
    return;
  }
  if (DataLoginUtils::SyncForceLastDeviceId() == 1)
    SendAPIPushData(true, true);
  else if (DataLoginUtils::SyncAllDatas() == 1)
    SendAPIPushData(true, false);
  else if (DataSyncUtils::IsNeedSync())
    SendAPIPushData(false, false);
  // The log is cleared without waiting for the reply, so changes made meanwhile belong to the next
  // push.
  DataSyncUtils::ClearSyncDatas();
}

// The count lives in the preference store, so it outlasts the session; the test keeps it from
// going below zero.
void APIServerManager::PushAnswered() {
  const int inFlight = PreferencesManager::GetInt(kPushesInFlightKey, 0);
  if (inFlight > 0) PreferencesManager::SetInt(kPushesInFlightKey, inFlight - 1);
}

void APIServerManager::SendAPIPushData(bool allData, bool forceLastDeviceId) {
  const std::string text = allData ? DataSyncUtils::ToJson() : DataSyncUtils::ToJsonLite();
  const int seq = nextPushSeq_++;
  PreferencesManager::SetInt(kPushesInFlightKey, PreferencesManager::GetInt(kPushesInFlightKey, 0) + 1);
  APIExtensions::SendPostAPI(
      this, APIPushData(text, forceLastDeviceId ? 1 : 0),
      [this, seq, allData, forceLastDeviceId](std::shared_ptr<APIResultBase> reply) {
        OnPushDataResult(seq, allData, forceLastDeviceId, reply);
      },
      [this, seq](int64_t, const std::string&) { OnPushDataFailed(seq); });
}

void APIServerManager::OnPushDataFailed(int seq) {
  PushAnswered();
  // The changes cleared for this push reach the server with a later full push.
  RaiseFullPush(seq + 1);
}

void APIServerManager::OnPushDataResult(int seq, bool allData, bool force,
                                        const std::shared_ptr<APIResultBase>& reply) {
  auto push = std::dynamic_pointer_cast<APIPushDataResult>(reply);
  if (!push) {
    // OnPushDataFailed counts the answer itself, so returning here avoids counting it twice.
    OnPushDataFailed(seq);
    return;
  }
  PushAnswered();
  if (push->IsSucessRequest()) {
    // A push clears a pending flag only when it was sent after the flag was
    // raised and carried the whole store: a changes-only push, or one sent
    // before a later failure, leaves the full push pending.
    if (force && seq >= forceRaisedAt_) DataLoginUtils::SetSyncForceLastDeviceId(0);
    if (allData && seq >= fullRaisedAt_) DataLoginUtils::SetSyncAllDatas(0);
    DoSyncAfterSeconds();
    DataLoginUtils::SetSyncLastTime(push->lastTimeSync);
    return;
  }
  if (push->showChoicePopup == 1) {
    RaiseFullPush(seq + 1);
    DoMultipleDeviceLogin(push->allDatas, push->dataResponse, DataLoginUtils::SyncUserId(), nullptr);
    // The timer rests while the player decides; KeepLocal and TakeServer start it again.
    StopSyncAfterSeconds();
  } else if (push->needReLogin == 1) {
    RaiseFullPush(seq + 1);
    DataLoginUtils::CreateNewDeviceID();
    DoLogin();
    StopSyncAfterSeconds();
  } else {
    RaiseFullPush(seq + 1);
    DoSyncAfterSeconds();
  }
}
