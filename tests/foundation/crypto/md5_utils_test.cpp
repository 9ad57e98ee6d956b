/*
 * Checks that MD5 is taken over the text's UTF-8 bytes and written as 32 lower-case hex digits,
 * for empty text too.
 */
#include "foundation/crypto/md5_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5Utils, LowerCaseHexOfTheUtf8Bytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"Khách sạn Hoa Hồng", "d4c8ec8c185e3becb6ce57652a93416b"},
  };
  for (auto [text, hash] : cases) EXPECT_EQ(Md5Utils::CreateMD5Hash(text), hash) << text;
}

}  // namespace
