/*
 * Fills each request's form while the object is being constructed, reading the login data at that
 * moment; a request built before a login change keeps the old values. The base constructor runs
 * first, which puts "device_id" ahead of the fields a derived class adds.
 */
#include "online/api/api_base.h"

#include "online/login/data_login_utils.h"
#include "platform/core/application.h"

APIBase::APIBase() { data.AddField("device_id", DataLoginUtils::GetDeviceID()); }

void APIBase::AddUserInfoParams() {
  AddField("user_id", std::to_string(DataLoginUtils::SyncUserId()));
  AddField("username", DataLoginUtils::SyncUserName());
  AddField("login_type", std::to_string(DataLoginUtils::SyncLoginType()));
}

// The constructors call this virtual function, and during construction the call resolves to the
// class being built, so an override in a further derived class would not be reached.
void APIBase::AddField(const std::string& name, const std::string& value) { data.AddField(name, value); }

APILoginByDevice::APILoginByDevice() {
  // The device id goes out twice: as "device_id" from the base and as the user name here.
  AddField("username", DataLoginUtils::GetDeviceID());
  AddField("user_id", std::to_string(DataLoginUtils::SyncUserId()));
  AddField("client_info", DataLoginUtils::ClientDataToJson());
  AddField("basic_info", DataLoginUtils::BasicDataToJson());
}

APILoginByFaceBook::APILoginByFaceBook() {
  AddField("client_info", DataLoginUtils::ClientDataToJson());
  AddField("basic_info", DataLoginUtils::BasicDataToJson());
  // Fixed text, unlike the other requests, which send the stored login type.
  AddField("login_type", "1");
  AddField("username", DataLoginUtils::FaceBookId());
  AddField("user_id", std::to_string(DataLoginUtils::SyncUserId()));
  AddField("fullname", DataLoginUtils::FaceBookName());
  AddField("token", DataLoginUtils::FaceBookToken());
  AddField("avatar_url", DataLoginUtils::FaceBookAvatarUrl());
}

APIPushData::APIPushData(const std::string& dataSync, int forceUpdateField) {
  AddField("user_id", std::to_string(DataLoginUtils::SyncUserId()));
  // Taken from GetUserName(), whereas AddUserInfoParams() sends SyncUserName(); swapping in that
  // helper would change the source of the name.
  AddField("username", DataLoginUtils::GetUserName());
  AddField("login_type", std::to_string(DataLoginUtils::SyncLoginType()));
  AddField("data_sync", dataSync);
  AddField("last_time_sync", DataLoginUtils::SyncLastTime());
  AddField("is_force_update", std::to_string(forceUpdateField));
  // Exactly 1 adds the two JSON texts; another value, such as 2, is still sent as
  // "is_force_update" but without them.
  if (forceUpdateField == 1) {
    AddField("client_info", DataLoginUtils::ClientDataToJson());
    AddField("basic_info", DataLoginUtils::BasicDataToJson());
  }
}

APIGetListEmail::APIGetListEmail() {
  AddField("user_id", std::to_string(DataLoginUtils::SyncUserId()));
  AddField("username", DataLoginUtils::GetUserName());
  AddField("login_type", std::to_string(DataLoginUtils::SyncLoginType()));
}

APIHasMail::APIHasMail() { AddUserInfoParams(); }

APIMailRequest::APIMailRequest(int emailId) {
  // The classes for single-mail actions inherit this constructor and differ only in their protocol
  // name.
  AddUserInfoParams();
  AddField("email_id", std::to_string(emailId));
}

APITesterDevice::APITesterDevice() {
  AddField("os", "Android");
  AddField("version", engine::Application::version());
}

APIEventPopupGet::APIEventPopupGet() { AddUserInfoParams(); }
