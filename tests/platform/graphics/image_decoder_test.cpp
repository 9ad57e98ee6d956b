/*
 * Builds small pictures in memory and passes their encoded bytes to engine::DecodeImage, checking
 * both ways it can end. A good picture gives a texture with its size and four bytes per pixel;
 * anything else gives an empty optional and a reason in the error text. Because the pictures are
 * made here, the expected pixels are known without sample files on disk.
 */
#include "platform/graphics/image_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/image_bytes.h"

namespace {

TEST(DecodeImage, PngKeepsEveryPixelWithRowsFromTheTop) {
  // 3 x 2: red, green, blue / white, black, half-transparent grey.
  const std::vector<uint8_t> pixels = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                       255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 64};
  auto texture = engine::DecodeImage(testing_support::EncodePng(3, 2, pixels));
  ASSERT_TRUE(texture.has_value());
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  EXPECT_EQ(texture->pixels, pixels);
}

TEST(DecodeImage, JpegDecodesToOpaqueRgba) {
  auto texture = engine::DecodeImage(testing_support::EncodeJpeg(8, 4, {200, 40, 40}));
  ASSERT_TRUE(texture.has_value());
  EXPECT_EQ(texture->width, 8);
  EXPECT_EQ(texture->height, 4);
  // The loop below reads up to i + 3, so a wrong size has to stop the test here; 8 x 4 pixels of
  // four bytes make 128.
  ASSERT_EQ(texture->pixels.size(), 8u * 4u * 4u);
  for (size_t i = 0; i < texture->pixels.size(); i += 4) {
    // JPEG is lossy, so a colour may come back a few levels off. Alpha is not stored in a JPEG and
    // must be exactly 255.
    EXPECT_NEAR(texture->pixels[i], 200, 6);
    EXPECT_NEAR(texture->pixels[i + 1], 40, 6);
    EXPECT_EQ(texture->pixels[i + 3], 255);
  }
}

TEST(DecodeImage, NoImageGivesNothingWithAReason) {
  std::vector<uint8_t> png = testing_support::EncodePng(2, 2, std::vector<uint8_t>(16, 9));
  // Twenty bytes hold the 8-byte signature, the header chunk's length and type, and the width, so
  // the data ends before the height.
  std::vector<uint8_t> truncated(png.begin(), png.begin() + 20);
  // A valid uncompressed TGA: the decoder library reads it, the game does not.
  std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 10, 20, 30};
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"truncated PNG", truncated},
      {"JPEG signature only", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}},
      {"TGA", tga},
  };
  for (const auto& [name, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(engine::DecodeImage(bytes, &error).has_value()) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace

namespace {

TEST(DecodeImage, RefusesPicturesLargerThanTheSideLimitBeforeDecoding) {
  const int side = engine::kMaxImageSide;
  auto edge = engine::DecodeImage(testing_support::EncodePng(side, 1, std::vector<uint8_t>(side * 4, 7)));
  ASSERT_TRUE(edge.has_value()) << "the limit itself is allowed";
  std::string error;
  // Here the height alone is one too large while the width is 1, so the limit holds for each side
  // and not for the pixel count.
  EXPECT_FALSE(
      engine::DecodeImage(testing_support::EncodePng(1, side + 1, std::vector<uint8_t>((side + 1) * 4, 7)), &error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
