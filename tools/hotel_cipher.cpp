// Enciphers and deciphers data files with the game's own cipher and default
// password, so that the build and the game always agree on the format.
//
//   hotel_cipher encrypt <input> <output>
//   hotel_cipher decrypt <input> <output>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "foundation/crypto/encrypt_utils.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Through a temporary file, so that an interrupted build leaves no half file.
void WriteFile(const fs::path& path, const std::string& text) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  fs::rename(temp, path);
}

int Usage() {
  std::fputs("usage: hotel_cipher encrypt|decrypt <input> <output>\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string_view command = argv[1];
  if (command != "encrypt" && command != "decrypt") return Usage();
  try {
    const std::string input = ReadFile(argv[2]);
    WriteFile(argv[3], command == "encrypt" ? EncryptUtils::EncryptStringDefault(input)
                                            : EncryptUtils::DecryptStringDefault(input));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hotel_cipher: %s: %s\n", argv[2], e.what());
    return 1;
  }
  return 0;
}
