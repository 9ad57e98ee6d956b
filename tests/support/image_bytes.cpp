/*
 * Encodes raw pixels with stb_image_write, which hands its output to a callback; Append gathers
 * the pieces in the vector passed as context.
 */
#include "support/image_bytes.h"

#include <stb_image_write.h>

namespace testing_support {

namespace {
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  // The last argument is the bytes from one row to the next: no padding.
  stbi_write_png_to_func(&Append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

std::vector<uint8_t> EncodeJpeg(int width, int height, std::array<uint8_t, 3> rgb) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgb.begin(), rgb.end());
  std::vector<uint8_t> out;
  // Quality 95 of 100 is still lossy, so decoded colours may differ slightly.
  stbi_write_jpg_to_func(&Append, &out, width, height, 3, pixels.data(), 95);
  return out;
}

}  // namespace testing_support
