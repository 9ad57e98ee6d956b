#pragma once

#include <string>

// The login identity kept in the preference store, each item over one key;
// getters answer the default for an absent key and store nothing, setters
// write at once. The social access token lives in the platform's protected
// credential store instead, and is never logged.
class DataLoginUtils {
 public:
  enum LOGIN_TYPE { DEVICE = 0, FACEBOOK = 1 };

  // The server's user id; a write also sets the analytics user property "SERVER_USER_ID".
  static int SyncUserId();
  static void SetSyncUserId(int v);
  static std::string SyncDeviceId();
  static void SetSyncDeviceId(const std::string& v);
  static int SyncLoginType();
  static void SetSyncLoginType(int v);
  static std::string SyncUserName();
  static void SetSyncUserName(const std::string& v);
  static std::string SyncFullName();
  static void SetSyncFullName(const std::string& v);
  // "last_time_sync" of the last push the server accepted; "" when absent.
  static std::string SyncLastTime();
  static void SetSyncLastTime(const std::string& v);
  // 1: the next sync pushes the whole store.
  static int SyncAllDatas();
  static void SetSyncAllDatas(int v);
  // 1: the next sync pushes the whole store as a forced update.
  static int SyncForceLastDeviceId();
  static void SetSyncForceLastDeviceId(int v);
  static std::string FaceBookId();
  static void SetFaceBookId(const std::string& v);
  static std::string FaceBookName();
  static void SetFaceBookName(const std::string& v);
  static std::string FaceBookAvatarUrl();
  static void SetFaceBookAvatarUrl(const std::string& v);
  // The social access token (protected storage).
  static std::string FaceBookToken();
  static void SetFaceBookToken(const std::string& v);
  // "United States" when no country is stored.
  static std::string PlayerCountry();
  static std::string PlayerCountryCode();
  static std::string PlayerCity();
  static std::string PlayerTimeZone();
  static std::string PlayerTimeOffset();

  // The stored device id; on first use the device's identifier, or a new
  // generated one when the device has none usable.
  static std::string GetDeviceID();
  // The platform's name followed by a new random GUID (lower case, hyphens).
  static void CreateNewDeviceID();
  // The social account id when logged in with it, else the device id.
  static std::string GetUserName();
  // The device's description sent at login and with forced pushes.
  static std::string ClientDataToJson();
  // Gems, the last accepted push and every hotel's coins.
  static std::string BasicDataToJson();
  static std::string GetOneSignalToken();
  static std::string GetOneSignalUserId();
};
