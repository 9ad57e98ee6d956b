/*
 * Fills the typed replies from their JSON. Each Parse first runs the envelope reading, which sets
 * dataResponse or dataJArray, and then copies its own keys from there. The envelope's outcome is
 * not tested, so a broken reply still yields an object, with defaults for what could not be read.
 */
#include "foundation/json/json_utils.h"
#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/log_manager.h"
#include "online/api/api_login_result.h"
#include "online/api/api_mail_results.h"
#include "online/api/api_push_data_result.h"
#include "online/api/api_tester_device_result.h"
#include "platform/engine/clock.h"

APILoginResult::APILoginResult() : serverTime(engine::DeviceClock::LocalNow()) {}

APIResultBase* APILoginResult::Parse(std::string_view json) {
  APIResultBase::Parse(json);
  std::string serverTimeText;
  // Fields are read whatever the status says, because the login handlers use flags of refused
  // logins. Key order matters: a wrong kind in "user_id" leaves every later field at its default,
  // while one in "start_version" costs only that field.
  APIReplyReader(dataResponse, "APILoginResult")
      .Int("user_id", userId)
      .Text("fullname", fullName)
      .Text("all_data", allDatas)
      .Int("need_pull", needPull)
      .Int("need_force_push", needForcePush)
      .Int("show_choice_popup", showChoicePopup)
      .Text("sync_last_time", syncLastTime)
      .Int("need_create_new_device", needCreateNewDeviceId)
      .Int("is_first_login_cloud", firstLoginCloud)
      .Int("relogin_cloud_as_new", reloginAsNew)
      .Int("avatar_id", avatar_id)
      .Text("avatar_url", avatar_url)
      .Text("server_time", serverTimeText)
      .Text("start_version", start_version);
  // An empty text means that no time was sent or that reading stopped earlier; serverTime then
  // keeps the constructor's value.
  if (!serverTimeText.empty()) DateTimeUtils::TryParseExact(serverTimeText, serverTime);
  return this;
}

APIResultBase* APIPushDataResult::Parse(std::string_view json) {
  APIResultBase::Parse(json);
  APIReplyReader(dataResponse, "APIPushDataResult")
      .Int("show_choice_popup", showChoicePopup)
      .Int("need_relogin", needReLogin)
      .Text("all_data", allDatas)
      .Text("last_time_sync", lastTimeSync);
  return this;
}

APIResultBase* APITesterDeviceResult::Parse(std::string_view json) {
  APIResultBase::Parse(json);
  APIReplyReader(dataResponse, "APITesterDeviceResult").Int("t", t);
  return this;
}

APIResultBase* APIHasMailResult::Parse(std::string_view json) {
  APIResultBase::Parse(json);
  APIReplyReader(dataResponse, "APIHasMailResult").Int("has_email", mailCount);
  return this;
}

APIResultBase* APIGetListEmailResult::Parse(std::string_view json) {
  APIResultBase::Parse(json);
  if (!dataJArray) return this;
  try {
    // Decoded into a local list first, so a bad entry leaves datas as it was instead of half
    // filled.
    std::vector<EmailData> mails;
    json::ReadValue(*dataJArray, mails);
    datas = std::move(mails);
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("APIGetListEmailResult Parse : {0}", e.what());
  }
  return this;
}
