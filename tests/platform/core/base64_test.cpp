/*
 * Runs the codec over tables of plain and encoded text in both directions, then over malformed
 * text, which decoding has to answer with an empty optional. Every check on a table row prints
 * that row's text, so a failure names its case.
 */
#include "platform/core/base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/files.h"

namespace {

using testing_support::Bytes;

TEST(Base64, StandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(engine::Base64Encode(Bytes(plain)), encoded) << plain;
    EXPECT_EQ(engine::Base64Decode(encoded), Bytes(plain)) << encoded;
  }
  // These bytes reach the last two symbols of the alphabet: FB FF BF splits into the 6-bit groups
  // 62, 63, 62, 63, which is "+/+/", and the lone zero byte gives "AA==".
  const std::vector<uint8_t> high = {0xFB, 0xFF, 0xBF, 0x00};
  EXPECT_EQ(engine::Base64Encode(high), "+/+/AA==");
  EXPECT_EQ(engine::Base64Decode("+/+/AA=="), high);
}

TEST(Base64, DecodingIsStrictButSkipsLineLayout) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {" Zm9v\r\nYmFy\n", "foobar"}, {"Zm\t9vYg ==", "foob"},    {"   ", ""},
      {"Zm9", std::nullopt},                                      // not a multiple of 4
      {"Zm9vY", std::nullopt},       {"Zm9v*mFy", std::nullopt},  // outside the alphabet
      {"Zm9v-mFy", std::nullopt},                                 // URL-safe alphabet
      {"Zm9v\vYmFy", std::nullopt},                               // vertical tab is not line layout
      {"Zg==Zm9v", std::nullopt},                                 // padding before the end
      {"Z===", std::nullopt},        {"====", std::nullopt},     {"Zm=v", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    auto decoded = engine::Base64Decode(text);
    // The blank row expects a present result with no bytes in it, which is not the same as
    // nullopt.
    if (expected) {
      EXPECT_EQ(decoded, Bytes(*expected)) << text;
    } else {
      EXPECT_FALSE(decoded.has_value()) << text;
    }
  }
}

}  // namespace
