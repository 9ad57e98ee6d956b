/*
 * Unpacks an archive in stages, so that its names and declared sizes are refused before anything
 * is written. ListEntries checks those, CheckWay looks at what the target already holds,
 * WriteEntry unpacks into a staging folder, and an Installer then renames the results into place.
 * Problems travel as exceptions, which ExtractZip turns into the result's error text after calling
 * Undo for moves already begun. The staging folder and the one for replaced files are cleared away
 * at the end either way.
 */
#include "platform/zip/zip_extractor.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/resources/resource_provider.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Entry {
  zip_uint64_t index = 0;
  std::string path;  // relative, without a trailing "/"
  bool directory = false;
  uint64_t size = 0;
  uint64_t packed = 0;
};

// Thrown for an archive that is turned down. The text continues a sentence that ExtractZip begins
// with the archive's file name, as in "a.zip was cancelled".
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ZipErrorText(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

void CheckCancel(const ZipExtractOptions& options) {
  if (options.cancel && options.cancel->load()) throw Refused("was cancelled");
}

// A size of exactly `ratioFloorBytes` still passes. With the default limits, 200 MiB from 1 MiB is
// too much at ratio 200, and a packed size of 0 counts as too much without dividing by it.
bool Inflates(uint64_t size, uint64_t packed, const ZipLimits& limits) {
  if (size <= limits.ratioFloorBytes) return false;
  return packed == 0 || static_cast<double>(size) / static_cast<double>(packed) > limits.maxRatio;
}

// Every entry named once, and no entry's path a file where another needs a folder.
void CheckNames(const std::vector<Entry>& entries) {
  std::set<std::string> files, folders;
  for (const Entry& e : entries) {
    // Only a second file of the same path is refused here; a folder may be listed again.
    if (!e.directory && !files.insert(e.path).second) throw Refused("holds \"" + e.path + "\" twice");
    if (e.directory) folders.insert(e.path);
    // Parent folders count even when the archive has no entry for them: "a/b/c.txt" adds "a" and
    // "a/b", so a file named "a" then clashes.
    for (size_t slash = e.path.find('/'); slash != std::string::npos; slash = e.path.find('/', slash + 1))
      folders.insert(e.path.substr(0, slash));
  }
  for (const std::string& f : files)
    if (folders.count(f)) throw Refused("holds \"" + f + "\" both as a file and as a folder");
}

std::vector<Entry> ListEntries(zip_t* archive, const fs::path& target, const ZipExtractOptions& options) {
  const ZipLimits& limits = options.limits;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) throw Refused("cannot list its entries");
  if (static_cast<uint64_t>(count) > limits.maxEntries)
    throw Refused("holds " + std::to_string(count) + " entries, more than " + std::to_string(limits.maxEntries));
  std::vector<Entry> entries;
  uint64_t total = 0, packed = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip flags in `valid` which fields it filled in, so a size without its flag must not be
    // used.
    if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE))
      throw Refused("entry " + std::to_string(i) + " cannot be read: " + ZipErrorText(archive));
    Entry e;
    e.index = i;
    e.path = st.name;
    e.size = st.size;
    e.packed = st.comp_size;
    if (!e.path.empty() && e.path.back() == '/') {
      e.directory = true;
      e.path.pop_back();
    }
    // Must come before `target / e.path` is formed, because joining an absolute path would replace
    // the target instead of extending it.
    if (!IsSafeRelativePath(e.path)) throw Refused("entry \"" + std::string(st.name) + "\" leaves the target folder");
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Archives made on Unix keep the file mode in the upper 16 bits of the external attributes,
    // which is where a symbolic link shows.
    if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX &&
        ((attributes >> 16) & S_IFMT) == S_IFLNK)
      throw Refused("entry \"" + e.path + "\" is a link");
    if (options.mayWrite && !options.mayWrite(target / e.path))
      throw Refused("entry \"" + e.path + "\" may not be written there");
    if (!e.directory) {
      if (e.size > limits.maxEntryBytes)
        throw Refused("entry \"" + e.path + "\" unpacks to more than " + std::to_string(limits.maxEntryBytes) +
                      " bytes");
      if (Inflates(e.size, e.packed, limits))
        throw Refused("entry \"" + e.path + "\" unpacks to more than " + std::to_string(limits.maxRatio) +
                      " times its packed size");
      total += e.size;
      packed += e.packed;
      if (total > limits.maxTotalBytes)
        throw Refused("unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
    }
    entries.push_back(std::move(e));
  }
  // The whole can break the ratio though each entry passes: 1000 entries of 1 MiB, packed to 1 KiB
  // each, do not exceed the default floor singly, but together they reach ratio 1024.
  if (Inflates(total, packed, limits))
    throw Refused("unpacks to more than " + std::to_string(limits.maxRatio) + " times its packed size");
  CheckNames(entries);
  return entries;
}

// Unpacks one file in pieces of up to 64 KiB. `total` runs on across the archive's entries, so the
// overall limit also holds for the bytes really read, whatever sizes were declared.
void WriteEntry(zip_t* archive, const Entry& e, const fs::path& to, uint64_t& total, const ZipExtractOptions& options) {
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(archive, e.index, 0), &zip_fclose);
  if (!in) throw Refused("entry \"" + e.path + "\" cannot be opened: " + ZipErrorText(archive));
  fs::create_directories(to.parent_path());
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + to.string());
  std::vector<char> buffer(64 * 1024);
  uint64_t written = 0;
  for (;;) {
    CheckCancel(options);
    const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
    if (n < 0)
      throw Refused("entry \"" + e.path + "\" is damaged: " + zip_error_strerror(zip_file_get_error(in.get())));
    if (n == 0) break;
    written += static_cast<uint64_t>(n);
    total += static_cast<uint64_t>(n);
    // Compared before the write, so no byte beyond the declared size reaches the staged file.
    if (written > e.size) throw Refused("entry \"" + e.path + "\" is larger than declared");
    if (total > options.limits.maxTotalBytes)
      throw Refused("unpacks to more than " + std::to_string(options.limits.maxTotalBytes) + " bytes");
    out.write(buffer.data(), n);
  }
  if (written != e.size) throw Refused("entry \"" + e.path + "\" is shorter than declared");
  // Closing flushes what the stream still buffers, so a full disk may show only now; hence the
  // second look at the stream's state.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + to.string());
}

// Every folder of the entry's way below `target` that exists already must be
// a real folder, so that nothing is moved through a link, and what is at the
// entry's own place must be of its kind.
void CheckWay(const fs::path& target, const Entry& e) {
  fs::path at = target;
  const fs::path rel(e.path);
  auto last = std::prev(rel.end());
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    at /= *it;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(at, ec);
    // Nothing can exist below a missing segment, so the rest of the way needs no look.
    if (ec || !fs::exists(st)) return;
    const bool final = it == last;
    // A link at a file's own place is allowed, since Installer::File renames the link itself away
    // and does not write through it.
    if (fs::is_symlink(st) && !(final && !e.directory))
      throw Refused("\"" + e.path + "\" would pass through a link in the target folder");
    if (!final && !fs::is_directory(st)) throw Refused("\"" + e.path + "\" needs a folder where a file is");
    if (final && !e.directory && fs::is_directory(st)) throw Refused("\"" + e.path + "\" is a folder in the target");
    if (final && e.directory && !fs::is_directory(st)) throw Refused("\"" + e.path + "\" is a file in the target");
  }
}

// A folder of its own inside the target, named unlike any entry's first segment.
fs::path FreeFolder(const fs::path& target, const std::vector<Entry>& entries, const std::string& prefix) {
  std::set<std::string> firstSegments;
  for (const Entry& e : entries) firstSegments.insert(e.path.substr(0, e.path.find('/')));
  // Counts up until the name is neither on disk nor wanted by an entry: if the name ending in 0 is
  // taken, the one ending in 1 is tried. The folder itself is not created here.
  for (int n = 0;; ++n) {
    const std::string name = prefix + std::to_string(n);
    std::error_code ec;
    if (!firstSegments.count(name) && !fs::exists(fs::symlink_status(target / name, ec))) return target / name;
  }
}

// Moves the staged files into the target. Replaced files wait in a folder of
// their own until every move succeeded; on a failure the moves are undone in
// reverse, the replaced files return and the folders made are removed.
class Installer {
 public:
  Installer(fs::path target, fs::path staging, fs::path replaced)
      : target_(std::move(target)), staging_(std::move(staging)), replaced_(std::move(replaced)) {}

  void Folder(const std::string& path) { MakeFolders(target_ / path); }

  void File(const std::string& path) {
    const fs::path to = target_ / path;
    MakeFolders(to.parent_path());
    Move move{to, {}};
    // symlink_status does not follow links, so even a dangling link is found and set aside.
    if (fs::exists(fs::symlink_status(to))) {
      move.old = replaced_ / path;
      fs::create_directories(move.old.parent_path());
      fs::rename(to, move.old);
    }
    // Recorded before the new file moves in: if that rename throws, Undo still knows where the old
    // file waits, and `placed` is still false, so it removes nothing there.
    moves_.push_back(move);
    fs::rename(staging_ / path, to);
    moves_.back().placed = true;
  }

  // Uses error codes instead of exceptions, so one step that fails does not keep the rest from
  // running.
  void Undo() {
    std::error_code ignored;
    for (auto it = moves_.rbegin(); it != moves_.rend(); ++it) {
      if (it->placed) fs::remove(it->to, ignored);
      if (!it->old.empty()) fs::rename(it->old, it->to, ignored);
    }
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ignored);  // only when empty
    moves_.clear();
    made_.clear();
  }

 private:
  struct Move {
    fs::path to;
    fs::path old;  // where the replaced file waits; empty when there was none
    bool placed = false;
  };

  void MakeFolders(const fs::path& folder) {
    fs::path at = target_;
    for (const fs::path& segment : folder.lexically_relative(target_)) {
      if (segment == ".") continue;
      at /= segment;
      // True only when this call made the folder, so folders that were there before are not
      // recorded for removal. Parents are recorded before their children, which is why Undo goes
      // backwards.
      if (fs::create_directory(at)) made_.push_back(at);
    }
  }

  fs::path target_, staging_, replaced_;
  std::vector<Move> moves_;
  std::vector<fs::path> made_;
};

}  // namespace

bool CanOpenZip(const fs::path& archivePath, std::string* error) {
  int code = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &code),
                                                         &zip_discard);
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // The text may belong to `e`, so it is copied out before zip_error_fini.
    if (error) *error = zip_error_strerror(&e);
    zip_error_fini(&e);
    return false;
  }
  if (zip_get_num_entries(archive.get(), 0) <= 0) {
    if (error) *error = "it holds no entries";
    return false;
  }
  return true;
}

ZipExtractResult ExtractZip(const fs::path& archivePath, const fs::path& targetDir, const ZipExtractOptions& options) {
  ZipExtractResult result;
  int code = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &code),
                                                         &zip_discard);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    result.error = "cannot open " + archivePath.filename().string() + ": " + zip_error_strerror(&error);
    zip_error_fini(&error);
    return result;
  }
  // Declared outside the try so that the clean-up below sees them; an empty path means that folder
  // was not chosen yet.
  fs::path staging, replaced;
  try {
    std::vector<Entry> entries = ListEntries(archive.get(), targetDir, options);
    bool anyFile = false;
    for (const Entry& e : entries) anyFile = anyFile || !e.directory;
    if (!anyFile) throw Refused("holds no files");
    fs::create_directories(targetDir);
    for (const Entry& e : entries) CheckWay(targetDir, e);

    staging = FreeFolder(targetDir, entries, ".unzip-staging-");
    fs::create_directory(staging);
    uint64_t total = 0;
    for (const Entry& e : entries) {
      CheckCancel(options);
      if (e.directory) {
        fs::create_directories(staging / e.path);
      } else {
        WriteEntry(archive.get(), e, staging / e.path, total, options);
      }
    }
    // Last look at the cancel flag: raising it once the moves have begun has no effect.
    CheckCancel(options);
    replaced = FreeFolder(targetDir, entries, ".unzip-replaced-");
    Installer installer(targetDir, staging, replaced);
    try {
      for (const Entry& e : entries) {
        if (e.directory) {
          installer.Folder(e.path);
        } else {
          installer.File(e.path);
          ++result.files;
        }
      }
    } catch (...) {
      installer.Undo();
      result.files = 0;
      throw;
    }
    result.ok = true;
  } catch (const std::exception& ex) {
    result.ok = false;
    result.error = archivePath.filename().string() + " " + ex.what();
  }
  // Reached after success and failure alike; on success this is where the replaced files are
  // finally deleted.
  std::error_code ignored;
  if (!staging.empty()) fs::remove_all(staging, ignored);
  if (!replaced.empty()) fs::remove_all(replaced, ignored);
  return result;
}

}  // namespace engine
