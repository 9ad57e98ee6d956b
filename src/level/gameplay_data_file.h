#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/utils/log_manager.h"
#include "platform/resources/resource_provider.h"

namespace GamePlay {

// Reads an enciphered gameplay data file: the downloaded copy at
// `downloadedFile` when `useDownloaded`, else (and when that copy cannot be
// read, deciphered or parsed, which is logged in one line) the built-in
// resource. `parse` turns the deciphered text into the record and raises on
// what it cannot use. A built-in copy that cannot be used raises.
template <class T>
T ReadGameplayDataFile(const std::string& what, bool useDownloaded, const std::filesystem::path& downloadedFile,
                       const std::string& builtInResource, const std::function<T(const std::string&)>& parse) {
  if (useDownloaded) {
    try {
      std::ifstream in(downloadedFile, std::ios::binary);
      if (!in) throw std::runtime_error("the file cannot be opened");
      std::stringstream text;
      text << in.rdbuf();
      return parse(EncryptUtils::DecryptStringDefault(text.str()));
    } catch (const std::exception& e) {
      LogManager::LogError(what + ": the downloaded copy " + downloadedFile.string() + " cannot be read (" + e.what() +
                           "); the built-in copy is used");
    }
  }
  std::optional<std::string> text = engine::ResourceProvider::LoadText(builtInResource);
  if (!text) throw std::runtime_error(what + ": the built-in resource " + builtInResource + " is missing");
  try {
    return parse(EncryptUtils::DecryptStringDefault(*text));
  } catch (const std::exception& e) {
    throw std::runtime_error(what + ": the built-in resource " + builtInResource + " cannot be read (" + e.what() +
                             ")");
  }
}

}  // namespace GamePlay
