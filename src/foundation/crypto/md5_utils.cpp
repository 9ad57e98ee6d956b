#include "foundation/crypto/md5_utils.h"

#include <openssl/evp.h>

#include <stdexcept>

std::string Md5Utils::CreateMD5Hash(std::string_view input) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // MD5 is in OpenSSL's default provider; failing here means a broken library.
  if (EVP_Digest(input.data(), input.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 is not available");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}
