/*
 * Finds, reads and deciphers a table's built-in or downloaded copy, then parses it. The text
 * readers report a missing copy as an empty string, and `ReadConfig` turns that into a
 * `TableConfigError`.
 */
#include "foundation/tables/table_base.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "foundation/crypto/encrypt_utils.h"
#include "platform/resources/paths.h"
#include "platform/resources/resource_provider.h"

namespace {

constexpr const char* kConfigFolder = "game_config";

std::string WithoutExtension(std::string_view fileName) {
  // Only the last dot counts: "a.b.json" becomes "a.b", and a name without a dot stays whole.
  const size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

}  // namespace

std::string TableBase::GetConfigLocalFilePath(std::string_view fileName) {
  return std::string(kConfigFolder) + "/" + WithoutExtension(fileName);
}

std::filesystem::path TableBase::GetConfigRemoteFilePath(std::string_view fileName) {
  return engine::Paths::PersistentDataPath() / kConfigFolder / std::string(fileName);
}

std::string TableBase::GetConfigLocalText(std::string_view fileName) {
  const auto text = engine::ResourceProvider::LoadText(GetConfigLocalFilePath(fileName));
  if (!text) return "";
  return EncryptUtils::DecryptStringDefault(*text);
}

std::string TableBase::GetConfigRemoteText(std::string_view fileName) {
  const std::filesystem::path path = GetConfigRemoteFilePath(fileName);
  std::error_code ec;
  // The error_code overload makes a failed status check return false, not throw, so it also ends
  // as "".
  if (!std::filesystem::is_regular_file(path, ec)) return "";
  // Binary mode keeps newline translation from altering the enciphered bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return EncryptUtils::DecryptStringDefault(s.str());
}

json::Value TableBase::ReadConfig(std::string_view fileName, TableSource source) {
  const bool remote = source == TableSource::Remote;
  const std::string text = remote ? GetConfigRemoteText(fileName) : GetConfigLocalText(fileName);
  const char* empty = remote ? "file REMOTE config cannot be NULL" : "file LOCAL config cannot be NULL";
  // Checked before parsing, so an absent copy raises the table error and not a parse error.
  if (text.empty()) throw TableConfigError(empty);
  json::Value j = json::Parse(text);
  // A table that reads as nothing would leave its readers without a table.
  if (j.is_null()) throw TableConfigError(empty);
  return j;
}
