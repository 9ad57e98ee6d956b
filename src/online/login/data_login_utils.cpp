/*
 * Reads and writes the login identity in the preference store and builds from it the device id,
 * the user name and two JSON descriptions for the server. Each accessor pair works on one fixed
 * key, so renaming a key loses the value already stored on a device. The access token takes a
 * separate path through the credential store. GetUserName relies on GetDeviceID, which stores an
 * id on first use, so even asking for the name can write.
 */
#include "online/login/data_login_utils.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/log_manager.h"
#include "online/analytics/firebase_controller.h"
#include "platform/core/application.h"
#include "platform/json/json.h"
#include "platform/services/services.h"

namespace {

// Entry name in the credential store, not a preference key.
constexpr const char* kTokenEntry = "FaceBookToken";

// An absent key reads as "", so callers can't tell it from a stored empty text.
std::string Text(const char* key) { return PreferencesManager::GetString(key, ""); }
void SetText(const char* key, const std::string& v) { PreferencesManager::SetString(key, v); }
// An absent number reads as 0, which for SyncLoginType means DEVICE.
int Int(const char* key) { return PreferencesManager::GetInt(key, 0); }
void SetInt(const char* key, int v) { PreferencesManager::SetInt(key, v); }

// A random (version 4) GUID from the system's randomness.
std::string NewGuid() {
  // Sixteen bytes come from four 32-bit draws, each split low byte first: the word 0x11223344
  // fills 44, 33, 22, 11.
  std::random_device device;
  unsigned char b[16];
  for (int i = 0; i < 16; i += 4) {
    const uint32_t word = device();
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(word >> (8 * k));
  }
  // The high half of byte 6 holds the GUID version: 0xAB becomes 0x4B, so the third group starts
  // with 4.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  // The top two bits of byte 8 must be 10, the standard variant: 0xFF becomes 0xBF, so the fourth
  // group starts with 8, 9, a or b.
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 hyphens and the closing zero make 37.
  char out[37];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return out;
}

}  // namespace

int DataLoginUtils::SyncUserId() { return Int("SyncUserId"); }
void DataLoginUtils::SetSyncUserId(int v) {
  // Stored before the analytics lookup, so the id is kept even when no controller is found.
  SetInt("SyncUserId", v);
  // The facade comes up with the start scene; writes before it (tests) set no property.
  if (auto* analytics = engine::FindObjectOfType<FirebaseController>())
    analytics->SetUserProperty("SERVER_USER_ID", std::to_string(v));
}
std::string DataLoginUtils::SyncDeviceId() { return Text("SyncDeviceId"); }
void DataLoginUtils::SetSyncDeviceId(const std::string& v) { SetText("SyncDeviceId", v); }
int DataLoginUtils::SyncLoginType() { return Int("SyncLoginType"); }
void DataLoginUtils::SetSyncLoginType(int v) { SetInt("SyncLoginType", v); }
std::string DataLoginUtils::SyncUserName() { return Text("SyncUserName"); }
void DataLoginUtils::SetSyncUserName(const std::string& v) { SetText("SyncUserName", v); }
std::string DataLoginUtils::SyncFullName() { return Text("SyncFullName"); }
void DataLoginUtils::SetSyncFullName(const std::string& v) { SetText("SyncFullName", v); }
std::string DataLoginUtils::SyncLastTime() { return Text("SyncLastTime"); }
void DataLoginUtils::SetSyncLastTime(const std::string& v) { SetText("SyncLastTime", v); }
// The key is "SyncAllData", without the final "s" of the method's name.
int DataLoginUtils::SyncAllDatas() { return Int("SyncAllData"); }
void DataLoginUtils::SetSyncAllDatas(int v) { SetInt("SyncAllData", v); }
int DataLoginUtils::SyncForceLastDeviceId() { return Int("SyncForceLastDeviceId"); }
void DataLoginUtils::SetSyncForceLastDeviceId(int v) { SetInt("SyncForceLastDeviceId", v); }
std::string DataLoginUtils::FaceBookId() { return Text("FaceBookId"); }
void DataLoginUtils::SetFaceBookId(const std::string& v) { SetText("FaceBookId", v); }
std::string DataLoginUtils::FaceBookName() { return Text("FaceBookName"); }
void DataLoginUtils::SetFaceBookName(const std::string& v) { SetText("FaceBookName", v); }
std::string DataLoginUtils::FaceBookAvatarUrl() { return Text("FaceBookAvatarUrl"); }
void DataLoginUtils::SetFaceBookAvatarUrl(const std::string& v) { SetText("FaceBookAvatarUrl", v); }

// A missing entry reads as "", like the preference getters.
std::string DataLoginUtils::FaceBookToken() { return services::Credentials()->Get(kTokenEntry).value_or(""); }
void DataLoginUtils::SetFaceBookToken(const std::string& v) { services::Credentials()->Set(kTokenEntry, v); }

std::string DataLoginUtils::PlayerCountry() {
  const std::string country = Text("country");
  // An empty stored country counts as absent; the city, time zone and code getters have no such
  // fallback.
  return country.empty() ? "United States" : country;
}
std::string DataLoginUtils::PlayerCountryCode() { return Text("countryCode"); }
std::string DataLoginUtils::PlayerCity() { return Text("player_city"); }
std::string DataLoginUtils::PlayerTimeZone() { return Text("player_time_zone"); }
std::string DataLoginUtils::PlayerTimeOffset() { return Text("player_time_offset"); }

std::string DataLoginUtils::GetDeviceID() {
  // A stored id wins over the system's identifier, so the id stays the same even if the system
  // later reports another.
  if (!SyncDeviceId().empty()) return SyncDeviceId();
  const std::string system = engine::Application::deviceUniqueIdentifier();
  // These texts are placeholders rather than real identifiers; taking one would give many devices
  // the same id.
  if (system.empty() || system == "Default" || system == "=" || system == "AndroidDefault")
    CreateNewDeviceID();
  else
    SetSyncDeviceId(system);
  // Read back from the store, since either branch above has just written it there.
  return SyncDeviceId();
}

// Replaces any id already stored. The platform name and the GUID are joined without a separator.
void DataLoginUtils::CreateNewDeviceID() { SetSyncDeviceId(engine::Application::platformName() + NewGuid()); }

std::string DataLoginUtils::GetUserName() {
  // The number is compared as text: login type 1 (FACEBOOK) gives the stored account id, even if
  // it is empty, and any other value gives the device id.
  return std::to_string(SyncLoginType()) == "1" ? FaceBookId() : GetDeviceID();
}

std::string DataLoginUtils::ClientDataToJson() {
  try {
    json::Value info = json::Value::object();
    info["language"] = engine::Application::systemLanguage();
    info["os"] = engine::Application::operatingSystem();
    info["onesignal_token"] = GetOneSignalToken();
    info["onesignal_user_id"] = GetOneSignalUserId();
    // Device names are free text typed by the user, hence the emoji removal before they go into
    // the JSON.
    info["device_name"] = GameUtils::RemoveEmoji(engine::Application::deviceName());
    info["app_version"] = engine::Application::version();
    info["country"] = PlayerCountry();
    info["city"] = PlayerCity();
    info["time_zone"] = PlayerTimeZone();
    info["offset"] = PlayerTimeOffset();
    // Indent -1 writes one compact line. The strict handler throws on invalid UTF-8, and the catch
    // below turns that into a log line and "".
    return info.dump(-1, ' ', false, json::Value::error_handler_t::strict);
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("ClientDataToJson : {0}", e.what());
    return "";
  }
}

std::string DataLoginUtils::BasicDataToJson() {
  try {
    json::Value info = json::Value::object();
    info["pg"] = CurrencyManager::GetGem();
    info["last_time_sync"] = SyncLastTime();
    // Without a hotel table the coin entries are left out and the rest is still sent; hotel 3 adds
    // the member "coin_3".
    if (const auto& rows = HotelDataManager::TableRows())
      for (const MapData& row : *rows)
        info["coin_" + std::to_string(row.hotel_id)] = CurrencyManager::GetCoin(row.hotel_id);
    return info.dump(-1, ' ', false, json::Value::error_handler_t::strict);
  } catch (const std::exception& e) {
    // The caller gets "" rather than an exception, so an empty result means the build failed.
    LogManager::LogErrorFormat("BasicDataToJson : {0}", e.what());
    return "";
  }
}

std::string DataLoginUtils::GetOneSignalToken() { return Text("onesignal_token"); }
std::string DataLoginUtils::GetOneSignalUserId() { return Text("onesignal_user_id"); }
