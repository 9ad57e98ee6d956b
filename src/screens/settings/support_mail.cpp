/*
 * Builds a mailto link from a subject and a body and hands it to the platform's URL opener.
 * ReadPlayerFacts gathers account, progress, version and device values into a plain struct, and
 * SettingsBody formats that struct without reading anything else, so the caller reads, formats and
 * opens in that order.
 */
#include "screens/settings/support_mail.h"

#include "build/game_settings.h"
#include "foundation/data/data_manager.h"
#include "level/game_play_manager.h"
#include "online/analytics/game_analytics.h"
#include "online/login/data_login_utils.h"
#include "platform/core/application.h"
#include "platform/net/url_form.h"
#include "platform/services/services.h"
#include "screens/bundles/content_bundle_support.h"

namespace SupportMail {

std::string EscapeURL(std::string_view text) {
  // The form escaping writes a space as %20 already and a "+" as %2B.
  return net::UrlEncodedForm::Escape(text);
}

// Subject and body are escaped separately, because a raw "&" in either would end its field: "a&b"
// becomes "a%26b". The separators between them stay unescaped.
std::string MailLink(std::string_view subject, std::string_view body) {
  return "mailto:" + std::string(game_settings::kSupportMail) + "?subject=" + EscapeURL(subject) +
         "&body=" + EscapeURL(body);
}

void Open(std::string_view subject, std::string_view body) { services::UrlOpener()->OpenURL(MailLink(subject, body)); }

PlayerFacts ReadPlayerFacts() {
  PlayerFacts facts;
  facts.userId = DataLoginUtils::SyncUserId();
  facts.userType = GameAnalytics::GetUserType();
  facts.hotel = GamePlay::GamePlayManager::currentHotel.get();
  // The level is looked up by facts.hotel, so the hotel has to be filled in first.
  facts.level = DataManager::Get()->GetDataHotel(facts.hotel)->Level();
  facts.version = engine::Application::version();
  facts.buildCode = ContentBundleSupport::Build_Version;
  facts.os = engine::Application::operatingSystem();
  facts.deviceId = DataLoginUtils::GetDeviceID();
  return facts;
}

std::string SettingsSubject() { return "Feedback " + engine::Application::productName(); }

std::string SettingsBody(const PlayerFacts& facts) {
  std::string body;
  // Ten almost empty lines leave the player room to write above the dashed rule and the facts.
  for (int i = 0; i < 10; ++i) body += " \n";
  body += std::string(62, '-') + "\n";
  body += "Please keep this user infomation:\n";
  body += "[UserID]: " + std::to_string(facts.userId) + "\n";
  body += "[User]: " + facts.userType + "\n";
  body += "[Current_Hotel]: " + std::to_string(facts.hotel) + "\n";
  body += "[Current_Level]: " + std::to_string(facts.level) + "\n";
  body += "[Version]: " + facts.version + "\n";
  body += "[Build_Code]: " + std::to_string(facts.buildCode) + "\n";
  body += "[Platform]: Android\n";
  body += "[OS]: " + facts.os + "\n";
  body += "[DeviceID]: " + facts.deviceId + "\n";
  body += std::string(65, '-') + "\n";
  body += "\n\n\n\n";
  return body;
}

}  // namespace SupportMail
