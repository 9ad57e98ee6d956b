/*
 * Queues the entries in libzip, lets the close compress and write them to a temporary file beside
 * the target, then renames that file into place, so a failed write leaves an earlier archive
 * untouched. The entry bytes are borrowed, not copied, and must stay unchanged until the close has
 * read them. Failures go through one lambda that records the reason, discards an open archive and
 * removes the temporary file.
 */
#include "platform/archives/zip_writer.h"

#include <zip.h>

#include <system_error>

namespace engine {

namespace {
// 1 January 2000, 00:00 UTC: any fixed time the ZIP format can hold.
constexpr time_t kEntryTime = 946684800;
}  // namespace

bool WriteZipFile(const std::filesystem::path& path, const std::vector<ZipEntry>& entries, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path temporary = path.string() + ".part";
  std::error_code ec;
  // ZIP_EXCL refuses an existing file, so a leftover from an interrupted write has to go first.
  fs::remove(temporary, ec);
  int code = 0;
  zip_t* z = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
  // Takes the reason by value: text from zip_strerror belongs to the archive, which is discarded
  // here.
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    if (z) zip_discard(z);
    fs::remove(temporary, ec);
    return false;
  };
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string why = std::string("cannot create ") + temporary.string() + ": " + zip_error_strerror(&e);
    zip_error_fini(&e);
    return fail(why);
  }
  for (const ZipEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(z, entry.bytes.data(), entry.bytes.size(), 0);
    if (!source) return fail(zip_strerror(z));
    zip_int64_t index = zip_file_add(z, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A successful add hands the source to the archive; after a failed one it is still ours to
      // free.
      zip_source_free(source);
      return fail("cannot add '" + entry.name + "': " + zip_strerror(z));
    }
    if (zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), kEntryTime, 0) != 0)
      return fail(zip_strerror(z));
  }
  if (zip_close(z) != 0) return fail(zip_strerror(z));
  // The close freed the archive; with a null pointer, a later failure does not discard it again.
  z = nullptr;
  // libzip writes no file for an archive without entries.
  if (!fs::exists(temporary, ec)) return fail("an archive without entries");
  fs::rename(temporary, path, ec);
  if (ec) return fail("cannot replace " + path.string() + ": " + ec.message());
  return true;
}

}  // namespace engine
