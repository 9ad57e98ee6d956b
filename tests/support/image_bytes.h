#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace testing_support {

// Image files made in memory for decoder tests. `rgba` holds width * height
// * 4 bytes, rows from the top.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// A JPEG of one colour.
std::vector<uint8_t> EncodeJpeg(int width, int height, std::array<uint8_t, 3> rgb);

}  // namespace testing_support
