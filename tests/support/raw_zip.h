#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One entry of a hand-made archive, stored as it is (no compression).
struct RawZipEntry {
  std::string name;
  std::string data;
  // The unpacked size the headers announce; the data's size when absent.
  std::optional<uint64_t> declaredSize = std::nullopt;
};

// ZIP bytes written field by field, for archives a well-behaved writer would
// not make: the same name twice, sizes that lie.
std::string RawZipBytes(const std::vector<RawZipEntry>& entries);

}  // namespace testing_support
