// The configuration-file cipher's readers: any text is deciphered (or
// refused with EncryptError) and never more.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/crypto/encrypt_utils.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchDir();
  const std::string_view text = fuzz::Text(data, size);
  try {
    const std::string plain = EncryptUtils::DecryptStringDefault(text);
    // What deciphers enciphers again into a text that deciphers the same.
    fuzz::Require(EncryptUtils::DecryptStringDefault(EncryptUtils::EncryptStringDefault(plain)) == plain,
                  "a deciphered text survives enciphering again");
  } catch (const EncryptError&) {
  }
  try {
    EncryptUtils::DecryptStringRandom(text, "fuzz password");
  } catch (const EncryptError&) {
  }
  return 0;
}
