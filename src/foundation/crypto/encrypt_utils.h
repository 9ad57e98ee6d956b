#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "build/build_settings.h"

// A failure of the configuration-file cipher: text that is not Base64, a
// cipher that is empty or not whole blocks, bad padding (wrong password or a
// damaged file), or a random-prefix text shorter than its prefix.
class EncryptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The configuration-file cipher: AES-256-CBC with PKCS#7 padding, key and IV
// derived by PBKDF2-HMAC-SHA1 (1000 iterations, the build's fixed salt) from
// the SHA-256 of the password, cipher texts in Base64. The derivation of a
// password is done once and kept (it costs far more than a table's cipher).
// No operation catches anything: every failure reaches the caller as
// EncryptError. Safe from any thread.
class EncryptUtils {
 public:
  using Bytes = std::vector<uint8_t>;

  // The password the game's data files are enciphered with (a build setting).
  static constexpr const char* DEFAULT_ENCRYPTED_PASSWORD = build_settings::kCipherPassword;

  static std::string EncryptText(std::string_view input, std::string_view password);
  static std::string DecryptText(std::string_view input, std::string_view password);
  static std::string DecryptText(std::string_view input);

  static std::string EncryptStringDefault(std::string_view data);
  static std::string DecryptStringDefault(std::string_view data);
  static std::string Encrypt(std::string_view data) { return EncryptStringDefault(data); }
  static std::string DeEncrypt(std::string_view data) { return DecryptStringDefault(data); }

  // With 8 fresh random bytes ahead of the text, so that the same text never
  // gives the same cipher twice.
  static std::string EncryptStringRandom(std::string_view text, std::string_view password);
  static std::string DecryptStringRandom(std::string_view text, std::string_view password);

  // `passwordBytes` is the key-derivation password as it is (no hashing).
  static Bytes AES_Encrypt(const Bytes& bytesToBeEncrypted, const Bytes& passwordBytes);
  static Bytes AES_Decrypt(const Bytes& bytesToBeDecrypted, const Bytes& passwordBytes);

  static Bytes GetRandomBytes();
  static int GetSaltLength() { return 8; }
};
