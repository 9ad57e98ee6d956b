/*
 * Builds test archives with libzip: WriteZip turns the entries into a file, and ZipBytes does so
 * in a temporary folder and reads the file back. Adding an entry only queues it; zip_close writes
 * the archive, so an error can surface at either stage, as a runtime_error.
 */
#include "support/zip_builder.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/temp_dir.h"

namespace testing_support {

void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("cannot create " + file.string());
  for (const ZipEntry& e : entries) {
    zip_int64_t index;
    if (!e.name.empty() && e.name.back() == '/') {
      index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip keeps the source until the archive is closed.
      zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
      // A repeated file name replaces the earlier entry instead of failing.
      index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    if (index < 0) throw std::runtime_error("cannot add " + e.name + ": " + zip_strerror(archive));
    // The Unix mode sits in the upper 16 bits: S_IFLNK | 0777 is 0xA1FF, stored as 0xA1FF0000.
    if (e.link)
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + file.string());
}

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  TempDir dir;
  const auto file = dir.path() / "archive.zip";
  WriteZip(file, entries);
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace testing_support
