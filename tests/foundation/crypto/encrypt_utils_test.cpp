/*
 * Pins text encryption as AES-256-CBC with PKCS#7 padding, carried as Base64, and checks that bad
 * input raises EncryptError. Fixed answers and a direct OpenSSL cipher, RawCipher, stand against
 * EncryptUtils, so that a mistake made alike in encrypting and decrypting still shows. Further
 * tests rely on round trips for the random-prefix form, for keys kept per password and for Base64
 * broken over lines, and on altered ciphertext and wrong passwords for what must not decrypt.
 */
#include "foundation/crypto/encrypt_utils.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/base64.h"

namespace {

using Bytes = EncryptUtils::Bytes;

// Key and IV of the default password and salt, computed independently.
const char* kKeyHex = "4d30d61dec7eccffc7023da4b81c75da118ebf2112e389054bfadd7eaa6aa61c";
// 32 digits give the 16 bytes of one AES block; the key's 64 digits give the 32 bytes that AES-256
// needs.
const char* kIvHex = "6e2be425e24c624776bdf7d101799b81";

// Reads two digits at a time, "4d" becoming 77. An odd last digit is dropped, and std::stoi throws
// when a pair does not start with a hex digit.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Plain AES-256-CBC under the known key and IV, outside the code under test.
Bytes RawCipher(bool encrypt, const Bytes& in, bool padding) {
  const Bytes key = FromHex(kKeyHex), iv = FromHex(kIvHex);
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  EXPECT_EQ(EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0), 1);
  // Set after the init call, which prepares the context. With padding off, the input must be whole
  // 16-byte blocks or the final call fails.
  EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
  // Padding adds 1 to 16 bytes, so one spare block is enough in either direction.
  Bytes out(in.size() + 16);
  int n = 0, last = 0;
  EXPECT_EQ(EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())), 1);
  // The final block goes behind the n bytes already written; the buffer is then cut to the n +
  // last bytes really produced.
  EXPECT_EQ(EVP_CipherFinal_ex(ctx.get(), out.data() + n, &last), 1);
  out.resize(static_cast<size_t>(n + last));
  return out;
}

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(EncryptUtils, KnownAnswers) {
  // Even an empty text is padded to a full block, so its ciphertext is 16 bytes, not none.
  EXPECT_EQ(EncryptUtils::EncryptStringDefault(""), "IHt8TKuW64UVA7ZR9JZ9RA==");
  EXPECT_EQ(EncryptUtils::EncryptStringDefault("{}"), "1t2roOEGlV+2sZJNL7kaPQ==");
  EXPECT_EQ(EncryptUtils::Encrypt("{}"), "1t2roOEGlV+2sZJNL7kaPQ==");
  EXPECT_EQ(EncryptUtils::DecryptStringDefault("1t2roOEGlV+2sZJNL7kaPQ=="), "{}");
  EXPECT_EQ(EncryptUtils::DeEncrypt("1t2roOEGlV+2sZJNL7kaPQ=="), "{}");
  EXPECT_EQ(EncryptUtils::DecryptText("IHt8TKuW64UVA7ZR9JZ9RA=="), "");

  // A text of several blocks: the key and IV are the known ones.
  const std::string text(100, 'x');
  // Decoded to raw bytes so that OpenSSL can decipher them without the code under test; the same
  // bytes are reused for AES_Decrypt below.
  const auto cipher = engine::Base64Decode(EncryptUtils::EncryptStringDefault(text));
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(cipher->size(), 112u) << "PKCS#7 pads 100 bytes to 7 blocks";
  EXPECT_EQ(RawCipher(false, *cipher, true), ToBytes(text));

  // The byte operations take the password bytes as they are.
  Bytes hashed(32);
  unsigned int size = 0;
  const std::string password = EncryptUtils::DEFAULT_ENCRYPTED_PASSWORD;
  // SHA-256 fills exactly the 32 bytes of the buffer. Passing this digest as the password
  // reproduces the text functions' answer, which shows that they hash the password first.
  EVP_Digest(password.data(), password.size(), hashed.data(), &size, EVP_sha256(), nullptr);
  EXPECT_EQ(engine::Base64Encode(EncryptUtils::AES_Encrypt(ToBytes("{}"), hashed)), "1t2roOEGlV+2sZJNL7kaPQ==");
  EXPECT_EQ(EncryptUtils::AES_Decrypt(*cipher, hashed), ToBytes(text));
  EXPECT_NE(EncryptUtils::AES_Encrypt(ToBytes("{}"), ToBytes(password)),
            EncryptUtils::AES_Encrypt(ToBytes("{}"), hashed))
      << "no hashing inside the byte operations";
}

TEST(EncryptUtils, RoundTrips) {
  // The string with a NUL needs its length, 3 + 1 + 6 = 10, because a plain literal would end at
  // "nul". The last text runs over 256 blocks and ends in a partial one.
  const std::string texts[] = {
      "", "{\"heartMax\":5}", "Khách sạn — ホテル 🏨", std::string("nul\0inside", 10), std::string(4096, 'a') + "end",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 20));
    EXPECT_EQ(EncryptUtils::DecryptStringDefault(EncryptUtils::EncryptStringDefault(text)), text);
    const std::string cipher = EncryptUtils::EncryptText(text, "other password");
    EXPECT_EQ(cipher, EncryptUtils::EncryptText(text, "other password")) << "fixed salt, key and IV";
    EXPECT_EQ(EncryptUtils::DecryptText(cipher, "other password"), text);

    // The random form puts 8 bytes before the text, so equal inputs give different ciphertexts.
    // The matching decryption drops them, while the plain one succeeds but returns them with the
    // text.
    const std::string random = EncryptUtils::EncryptStringRandom(text, "other password");
    EXPECT_NE(random, EncryptUtils::EncryptStringRandom(text, "other password"));
    EXPECT_EQ(EncryptUtils::DecryptStringRandom(random, "other password"), text);
    EXPECT_NE(EncryptUtils::DecryptText(random, "other password"), text) << "the prefix stays";
  }
  // One 16-byte block of padding makes 24 Base64 characters.
  EXPECT_EQ(EncryptUtils::EncryptStringDefault("").size(), 24u);
}

// Each password's key is derived once and kept: more passwords than are
// kept, used in turns and from several threads, never lend each other keys.
TEST(EncryptUtils, KeptKeysNeverMixPasswords) {
  std::vector<std::string> passwords, ciphers;
  for (int i = 0; i < 7; ++i) {
    passwords.push_back("password " + std::to_string(i));
    ciphers.push_back(EncryptUtils::EncryptText("text " + std::to_string(i), passwords.back()));
  }
  // Counts failures instead of asserting, so that threads can run it and add up their results. It
  // only reads the two vectors, which no longer change by then, so they need no lock.
  auto check = [&](int round) {
    int wrong = 0;
    for (size_t i = 0; i < passwords.size(); ++i) {
      // 3 and 7 share no factor, so each round visits every password once, out of order: round 0
      // takes 0, 3, 6, 2, 5, 1, 4.
      const size_t p = (i * 3 + static_cast<size_t>(round)) % passwords.size();
      if (EncryptUtils::DecryptText(ciphers[p], passwords[p]) != "text " + std::to_string(p)) ++wrong;
      const size_t other = (p + 1) % passwords.size();
      // A wrong key usually breaks the padding and throws, but now and then the garbage ends in
      // valid padding. Both outcomes are accepted; only getting the real text back is an error.
      try {
        if (EncryptUtils::DecryptText(ciphers[p], passwords[other]) == "text " + std::to_string(p)) ++wrong;
      } catch (const EncryptError&) {
      }
    }
    return wrong;
  };
  EXPECT_EQ(check(0), 0);
  EXPECT_EQ(check(1), 0);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // The round number is captured by value because the loop goes on changing t while the thread
  // runs.
  for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { wrong += check(t); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(EncryptUtils::DecryptStringDefault("1t2roOEGlV+2sZJNL7kaPQ=="), "{}");
}

TEST(EncryptUtils, MalformedUtf8BecomesReplacementCharacters) {
  // 0xC3 opens a two-byte sequence that 'b' does not continue, and 0xFF is never valid UTF-8. Each
  // becomes one U+FFFD, bytes EF BF BD, and the 'b' must survive.
  const Bytes bytes = {'a', 0xC3, 'b', 0xFF};
  const std::string cipher = engine::Base64Encode(RawCipher(true, bytes, true));
  EXPECT_EQ(EncryptUtils::DecryptStringDefault(cipher),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(EncryptUtils, WrongPasswordOrChangedLastBlockNeverGivesTheText) {
  const std::string text = "{\"heartMax\":5,\"heartInterval\":120}";
  const std::string cipher = EncryptUtils::EncryptText(text, "right");
  // An exception counts as not yielding the text, since a wrong key may end either in bad padding
  // or in garbage.
  auto yields = [&](const std::string& input, const std::string& password) {
    try {
      return EncryptUtils::DecryptText(input, password) == text;
    } catch (const EncryptError&) {
      return false;
    }
  };
  // Case, a trailing space and an empty password all matter: the password is neither trimmed nor
  // folded.
  for (const char* other : {"wrong", "Right", "", "right "}) EXPECT_FALSE(yields(cipher, other)) << other;

  // The text fills 48 bytes exactly, so the Base64 has no padding and every
  // character carries cipher bits. Each of the last 24 characters (the last
  // block and a little before it) is replaced by two others.
  ASSERT_EQ(cipher.size(), 64u);
  for (size_t i = cipher.size() - 24; i < cipher.size(); ++i) {
    for (char replacement : {'A', '7'}) {
      std::string changed = cipher;
      // Falls back to 'B' when the character already equals the replacement, so that every pass
      // really changes the input.
      changed[i] = changed[i] == replacement ? 'B' : replacement;
      EXPECT_FALSE(yields(changed, "right")) << "position " << i;
    }
  }
}

TEST(EncryptUtils, Base64LayoutIsIgnored) {
  const std::string text = "{\"a\":[1,2,3],\"b\":\"long enough for several lines of Base64\"}";
  const std::string cipher = EncryptUtils::EncryptStringDefault(text);
  std::string wrapped = "  \r\n";
  for (size_t i = 0; i < cipher.size(); i += 16) wrapped += cipher.substr(i, 16) + "\r\n";
  wrapped += "\t ";
  EXPECT_EQ(EncryptUtils::DecryptStringDefault(wrapped), text);
  std::string unixLines;
  // Lines of 7 split the groups of four characters, which lines of 16 leave whole; blanks must
  // therefore be removed before the groups are decoded.
  for (size_t i = 0; i < cipher.size(); i += 7) unixLines += cipher.substr(i, 7) + "\n";
  EXPECT_EQ(EncryptUtils::DecryptStringDefault(unixLines), text);
}

TEST(EncryptUtils, FailuresRaise) {
  const std::string good = EncryptUtils::EncryptStringDefault("{}");
  // One block that deciphers to a last byte of 0: never valid PKCS#7.
  const std::string badPadding = engine::Base64Encode(RawCipher(true, Bytes(16, 0), false));
  // 15 and 17 bytes are valid Base64 but not whole cipher blocks, so these two must fail after
  // decoding rather than in it.
  const std::string partial = engine::Base64Encode(Bytes(15, 1));
  const std::string overlong = engine::Base64Encode(Bytes(17, 1));
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"only blanks", " \r\n\t"},
      {"outside the alphabet", good.substr(0, 4) + "*" + good.substr(5)},
      {"URL-safe alphabet", "1t2roOEGlV-2sZJNL7kaPQ=="},
      {"length not a multiple of 4", good.substr(0, 23)},
      {"padding inside", "1t2r=OEGlV+2sZJNL7kaPQ=="},
      {"too much padding", "1t2roOEGlV+2sZJNL7ka===="},
      {"partial block", partial},
      {"a block and a byte", overlong},
      {"bad padding", badPadding},
  };
  // Every input goes through all three text decryptions, so none may return an empty string in
  // place of an error.
  for (const auto& [name, input] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(EncryptUtils::DecryptStringDefault(input), EncryptError);
    EXPECT_THROW(EncryptUtils::DecryptText(input, "x"), EncryptError);
    EXPECT_THROW(EncryptUtils::DecryptStringRandom(input, "x"), EncryptError);
  }
  EXPECT_THROW(EncryptUtils::AES_Decrypt({}, Bytes(32, 1)), EncryptError);
  // The random-prefix partner needs at least its 8 prefix bytes.
  EXPECT_THROW(EncryptUtils::DecryptStringRandom(EncryptUtils::EncryptText("1234567", "p"), "p"), EncryptError);
  // Exactly 8 bytes are all prefix and leave an empty text; the 7 above are one too few.
  EXPECT_EQ(EncryptUtils::DecryptStringRandom(EncryptUtils::EncryptText("12345678", "p"), "p"), "");
}

}  // namespace
