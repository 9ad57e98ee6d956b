#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The committed expected text `relative` (under tests/), without the final
// line break that editors add. An unreadable file fails the test.
inline std::string ReadGolden(const std::string& relative) {
#ifdef HOTEL_TESTS_DIR
  const std::string path = std::string(HOTEL_TESTS_DIR) + "/" + relative;
#else
  const std::string path = relative;
#endif
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden file " << path;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string out = text.str();
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace testing_support
