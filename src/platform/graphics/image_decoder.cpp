#include "platform/graphics/image_decoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace engine {

namespace {

bool IsPng(std::span<const uint8_t> b) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return b.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), b.begin());
}

bool IsJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

std::optional<Texture> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string* error) {
  // The decoder also reads formats the game never ships, and some of them
  // (TGA) have no signature, so only the two image formats pass.
  if (!IsPng(bytes) && !IsJpeg(bytes)) return Fail(error, "not a PNG or JPEG image");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return Fail(error, "image too large");
  int width = 0, height = 0, channels = 0;
  // A few bytes can declare a huge picture: the size is checked before any
  // pixel is decoded.
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) &&
      (width > kMaxImageSide || height > kMaxImageSide))
    return Fail(error, "image larger than " + std::to_string(kMaxImageSide) + " pixels a side");
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
      &stbi_image_free);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    return Fail(error, std::string("damaged image: ") + (reason ? reason : "unknown"));
  }
  Texture texture;
  texture.width = width;
  texture.height = height;
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  texture.pixels.assign(pixels.get(), pixels.get() + size);
  return texture;
}

}  // namespace engine
