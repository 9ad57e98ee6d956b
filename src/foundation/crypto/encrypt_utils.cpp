/*
 * Enciphers and deciphers bytes and texts with OpenSSL. The text methods hash the password, run
 * the cipher and convert to or from Base64, while the two AES methods use their password bytes as
 * given. Both directions end in RunCipher, which takes key and IV from one process-wide cache
 * guarded by a mutex. A text has to be read back by the counterpart of the method that wrote it,
 * since the random form carries 8 extra bytes ahead of the text.
 */
#include "foundation/crypto/encrypt_utils.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>

#include "platform/core/base64.h"

namespace {

using Bytes = EncryptUtils::Bytes;

// A change to the rounds or to the key or IV size alters the derived bytes, and texts enciphered
// earlier could no longer be read.
constexpr int kIterations = 1000;
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 16;
constexpr size_t kBlockSize = 16;
constexpr size_t kRandomPrefix = 8;
// GetSaltLength() in the header returns a literal 8, so the two have to agree.
static_assert(sizeof build_settings::kCipherSalt == 8, "the key-derivation salt has 8 bytes");

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Malformed UTF-8 becomes U+FFFD, as the platform's text decoding does.
std::string ToText(const Bytes& bytes) {
  std::string out;
  // The round trip through UTF-16 is what replaces malformed sequences; well-formed text comes out
  // unchanged.
  icu::UnicodeString::fromUTF8(
      icu::StringPiece(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size())))
      .toUTF8String(out);
  return out;
}

Bytes HashPassword(std::string_view password) {
  // Sized for the largest digest OpenSSL knows, then cut to the 32 bytes SHA-256 writes.
  Bytes hash(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  if (EVP_Digest(password.data(), password.size(), hash.data(), &size, EVP_sha256(), nullptr) != 1)
    throw EncryptError("SHA-256 failed");
  hash.resize(size);
  return hash;
}

Bytes DecodeBase64(std::string_view text) {
  auto bytes = engine::Base64Decode(text);
  if (!bytes) throw EncryptError("The input is not a valid Base64 text");
  return std::move(*bytes);
}

// Key (32 bytes) then IV (16 bytes) from one PBKDF2 stream.
struct KeyMaterial {
  unsigned char bytes[kKeySize + kIvSize];
  const unsigned char* key() const { return bytes; }
  const unsigned char* iv() const { return bytes + kKeySize; }
};

KeyMaterial Derive(const Bytes& password) {
  // data() of an empty vector may be null, so an empty password points at a real byte and is
  // passed with length 0.
  static const char kEmpty = 0;
  const char* pass = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
  KeyMaterial m;
  // OpenSSL takes the length as an int; the size test stands first so that the cast below it
  // cannot change the value.
  if (password.size() > static_cast<size_t>(INT_MAX) ||
      PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), build_settings::kCipherSalt,
                        sizeof build_settings::kCipherSalt, kIterations, EVP_sha1(), sizeof m.bytes, m.bytes) != 1)
    throw EncryptError("Key derivation failed");
  return m;
}

// The derivation depends on the password alone (salt and rounds are fixed)
// and costs far more than deciphering a table, so each password's key is
// derived once: the start-up deciphers every table with the same password.
// A few passwords are kept, the latest used first; any thread may ask.
class KeyCache {
 public:
  ~KeyCache() {
    // OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimised
    // away.
    for (Entry& e : entries_) {
      OPENSSL_cleanse(e.password.data(), e.password.size());
      OPENSSL_cleanse(e.material.bytes, sizeof e.material.bytes);
    }
  }
  // A hit returns a copy under the lock. A miss derives with the lock released, so other threads
  // are not held up by the slow step; two threads missing the same password at once both derive
  // it, with equal results.
  KeyMaterial For(const Bytes& password) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].password == password) {
          // Moves entry i to the front and shifts those before it back by one: with i = 2, A B C D
          // becomes C A B D.
          std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                      entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
          return entries_.front().material;
        }
    }
    const KeyMaterial material = Derive(password);
    std::lock_guard<std::mutex> lock(mutex_);
    // Since hits move to the front, the back entry is the one unused for longest; a fifth password
    // pushes it out.
    if (entries_.size() == kKept) {
      OPENSSL_cleanse(entries_.back().material.bytes, sizeof entries_.back().material.bytes);
      entries_.pop_back();
    }
    entries_.insert(entries_.begin(), Entry{password, material});
    return material;
  }

 private:
  static constexpr size_t kKept = 4;
  struct Entry {
    Bytes password;
    KeyMaterial material;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

KeyMaterial MaterialFor(const Bytes& password) {
  // Built at the first call; C++ runs this initialisation once even when several threads arrive
  // together.
  static KeyCache cache;
  return cache.For(password);
}

Bytes RunCipher(bool encrypt, const Bytes& input, const Bytes& password) {
  // Padding adds up to one block, so this limit keeps the output length within the int that
  // OpenSSL counts in.
  if (input.size() > static_cast<size_t>(INT_MAX) - kBlockSize) throw EncryptError("The input is too large");
  if (!encrypt) {
    // Padded cipher text has at least one block, so empty input is refused here, before any key is
    // derived.
    if (input.empty()) throw EncryptError("The cipher text is empty");
    if (input.size() % kBlockSize != 0) throw EncryptError("The cipher text is not a whole number of blocks");
  }
  KeyMaterial material = MaterialFor(password);
  // Declared after `material` and therefore destroyed before it, which wipes this copy of the key
  // on a return and on a throw alike.
  struct Wipe {
    KeyMaterial& m;
    ~Wipe() { OPENSSL_cleanse(m.bytes, sizeof m.bytes); }
  } wipe{material};
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, material.key(), material.iv(), encrypt ? 1 : 0) != 1)
    throw EncryptError("Cipher set-up failed");
  // Padding adds 1 to 16 bytes when enciphering: 20 bytes give 32, and 16 bytes also give 32,
  // which fills the buffer exactly.
  Bytes out(input.size() + kBlockSize);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw EncryptError("Cipher failed");
  // Writes behind the bytes of the update step. When deciphering, the last block is held back
  // until here, where its padding is checked; a wrong password usually shows up at this point.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw EncryptError(encrypt ? "Cipher failed" : "Padding is invalid and cannot be removed");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

Bytes EncryptUtils::AES_Encrypt(const Bytes& bytesToBeEncrypted, const Bytes& passwordBytes) {
  return RunCipher(true, bytesToBeEncrypted, passwordBytes);
}

Bytes EncryptUtils::AES_Decrypt(const Bytes& bytesToBeDecrypted, const Bytes& passwordBytes) {
  return RunCipher(false, bytesToBeDecrypted, passwordBytes);
}

std::string EncryptUtils::EncryptText(std::string_view input, std::string_view password) {
  return engine::Base64Encode(AES_Encrypt(ToBytes(input), HashPassword(password)));
}

std::string EncryptUtils::DecryptText(std::string_view input, std::string_view password) {
  return ToText(AES_Decrypt(DecodeBase64(input), HashPassword(password)));
}

std::string EncryptUtils::DecryptText(std::string_view input) { return DecryptText(input, DEFAULT_ENCRYPTED_PASSWORD); }

std::string EncryptUtils::EncryptStringDefault(std::string_view data) {
  return EncryptText(data, DEFAULT_ENCRYPTED_PASSWORD);
}

std::string EncryptUtils::DecryptStringDefault(std::string_view data) {
  return DecryptText(data, DEFAULT_ENCRYPTED_PASSWORD);
}

std::string EncryptUtils::EncryptStringRandom(std::string_view text, std::string_view password) {
  // The random bytes are enciphered with the text: 5 characters make 13 bytes, one block of 16,
  // and 24 Base64 characters.
  Bytes joined = GetRandomBytes();
  joined.insert(joined.end(), text.begin(), text.end());
  return engine::Base64Encode(AES_Encrypt(joined, HashPassword(password)));
}

std::string EncryptUtils::DecryptStringRandom(std::string_view text, std::string_view password) {
  Bytes plain = AES_Decrypt(DecodeBase64(text), HashPassword(password));
  // Has to precede the erase, which would otherwise run past the end; exactly 8 bytes are accepted
  // and give an empty text.
  if (plain.size() < kRandomPrefix) throw EncryptError("The deciphered text is shorter than its random prefix");
  plain.erase(plain.begin(), plain.begin() + kRandomPrefix);
  return ToText(plain);
}

Bytes EncryptUtils::GetRandomBytes() {
  Bytes bytes(kRandomPrefix);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw EncryptError("No random bytes available");
  return bytes;
}
