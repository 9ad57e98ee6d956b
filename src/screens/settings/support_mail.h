#pragma once

#include <string>
#include <string_view>

// Mails to support: the link handed to the platform's URL opener, which
// starts the mail application. The player information they carry (the
// device id among it) travels only in the mail the player sends; no token
// is ever part of one.
namespace SupportMail {

// URL escaping of a mail's subject or body; every space is "%20", never "+".
std::string EscapeURL(std::string_view text);
// "mailto:" + the support address + "?subject=" + the escaped subject + "&body=" + the escaped body.
std::string MailLink(std::string_view subject, std::string_view body);
// Hands the link of that mail to the URL opener.
void Open(std::string_view subject, std::string_view body);

// The facts about the player both mails list, read now.
struct PlayerFacts {
  int userId = 0;
  std::string userType;  // "Pur" and the amount spent, or "Free"
  int hotel = 0;
  int level = 0;  // that hotel's stored level
  std::string version;
  int buildCode = 0;
  std::string os;
  std::string deviceId;
};
PlayerFacts ReadPlayerFacts();

// The settings popup's mail.
std::string SettingsSubject();
std::string SettingsBody(const PlayerFacts& facts);

}  // namespace SupportMail
