/*
 * Encodes an RGBA texture as PNG bytes in memory; on failure the result is empty and the reason
 * goes to the error string if one was given.
 */
#include "platform/graphics/image_encoder.h"

#include <stb_image_write.h>

namespace engine {

std::vector<uint8_t> EncodePng(const Texture& texture, std::string* error) {
  // Widening before multiplying keeps large sizes from overflowing int; negative sides are
  // rejected by the next check.
  const size_t expected = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
  if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() != expected) {
    if (error) *error = "the texture has no pixels of its size";
    return {};
  }
  std::vector<uint8_t> out;
  // Adds each block at the end of the vector passed as context, so output arriving in several
  // pieces stays in order.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                        bytes + size);
  };
  if (!stbi_write_png_to_func(append, &out, texture.width, texture.height, 4, texture.pixels.data(),
                              texture.width * 4) ||
      out.empty()) {
    if (error) *error = "the PNG writer failed";
    return {};
  }
  return out;
}

}  // namespace engine
