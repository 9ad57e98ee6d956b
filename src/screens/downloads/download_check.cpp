/*
 * Decides whether a downloaded file has the form the game expects, answering with the reason it
 * does not, or with an empty text. A row is judged by its key first, then by its archive flag,
 * then by the extension of its file name; callers without a row enter at that last step.
 */
#include "screens/downloads/download_check.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/json/json_utils.h"
#include "platform/json/json.h"
#include "platform/zip/zip_extractor.h"
#include "screens/downloads/download_define.h"

namespace DownloadCheck {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ZipProblem(const std::filesystem::path& file) {
  std::string error;
  return engine::CanOpenZip(file, &error) ? "" : "the archive does not open: " + error;
}

// The plain reading goes first and its error is dropped, so the reason returned comes from the
// enciphered attempt.
std::string JsonProblem(const std::filesystem::path& file) {
  const std::string text = ReadAll(file);
  try {
    json::Parse(text);
    return "";
  } catch (const std::exception&) {
  }
  try {
    json::Parse(EncryptUtils::DecryptStringDefault(text));
    return "";
  } catch (const std::exception& e) {
    return std::string("the file is neither JSON nor enciphered JSON: ") + e.what();
  }
}

}  // namespace

std::string Problem(const ModelDownload& row, const std::filesystem::path& file) {
  // Tested before `is_zip`, so the list's own row is read as a list whatever its flag or file name
  // says.
  if (row.file_key == DownloadDefine::RemoteKey) {
    try {
      if (!JsonUtils::DeserializeObject<std::vector<ModelDownload>>(ReadAll(file))) return "the file list is null";
      return "";
    } catch (const std::exception& e) {
      return std::string("the file list does not read: ") + e.what();
    }
  }
  if (row.is_zip != 0) return ZipProblem(file);
  return ProblemByName(row.file_name.value_or(""), file);
}

std::string ProblemByName(const std::string& name, const std::filesystem::path& file) {
  std::string ext = std::filesystem::path(name).extension().string();
  // Lowers ASCII letters only, independent of the locale: ".JSON" becomes ".json".
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == ".zip") return ZipProblem(file);
  if (ext == ".json") return JsonProblem(file);
  return "";
}

}  // namespace DownloadCheck
