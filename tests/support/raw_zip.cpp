/*
 * Assembles a ZIP archive in memory in one pass over the entries. Local headers with their data go
 * to the output while the matching central records collect in a second string, which is appended
 * at the end and followed by the closing record that locates it. Names and declared sizes are
 * written unchecked, which is what lets a test build odd archives.
 */
#include "support/raw_zip.h"

#include <array>

namespace testing_support {

namespace {

// Standard ZIP checksum, a byte at a time through a table built on first use.
uint32_t Crc32(const std::string& data) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Low byte first, as ZIP requires: 0x1234 becomes 34 12.
void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::string RawZipBytes(const std::vector<RawZipEntry>& entries) {
  std::string out, central;
  for (const RawZipEntry& e : entries) {
    // Taken before the local header is appended, since the central record must point at that
    // header's start.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint32_t crc = Crc32(e.data);
    const uint32_t size = static_cast<uint32_t>(e.declaredSize.value_or(e.data.size()));
    // The common part of the local and the central header after the version(s).
    std::string fields;
    Put16(fields, 0);     // flags
    Put16(fields, 0);     // stored
    Put16(fields, 0);     // time
    Put16(fields, 0x21);  // date: 1980-01-01
    Put32(fields, crc);
    // The stored size stays true even when the declared one lies, so a reader still finds where
    // the data ends.
    Put32(fields, static_cast<uint32_t>(e.data.size()));
    Put32(fields, size);
    Put16(fields, static_cast<uint32_t>(e.name.size()));
    Put16(fields, 0);  // extra field length

    Put32(out, 0x04034b50);
    Put16(out, 20);
    out += fields + e.name + e.data;

    Put32(central, 0x02014b50);
    Put16(central, 0x031E);  // made by Unix, 3.0
    Put16(central, 20);
    central += fields;
    Put16(central, 0);  // comment length
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    // The Unix mode sits in the upper 16 bits; a trailing slash in the name makes the entry a
    // folder.
    Put32(central, e.name.ends_with("/") ? (0040755u << 16) : (0100644u << 16));
    Put32(central, offset);
    central += e.name;
  }
  const uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // The count appears twice: entries on this disk and entries in total.
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

}  // namespace testing_support
