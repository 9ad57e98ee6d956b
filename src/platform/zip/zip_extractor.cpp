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
};

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ZipErrorText(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

std::vector<Entry> ListEntries(zip_t* archive, const ZipLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) throw Refused("cannot list its entries");
  if (static_cast<uint64_t>(count) > limits.maxEntries)
    throw Refused("holds " + std::to_string(count) + " entries, more than " + std::to_string(limits.maxEntries));
  std::vector<Entry> entries;
  uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
      throw Refused("entry " + std::to_string(i) + " cannot be read: " + ZipErrorText(archive));
    Entry e;
    e.index = i;
    e.path = st.name;
    e.size = st.size;
    if (!e.path.empty() && e.path.back() == '/') {
      e.directory = true;
      e.path.pop_back();
    }
    if (!IsSafeRelativePath(e.path)) throw Refused("entry \"" + std::string(st.name) + "\" leaves the target folder");
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX &&
        ((attributes >> 16) & S_IFMT) == S_IFLNK)
      throw Refused("entry \"" + e.path + "\" is a link");
    if (!e.directory) {
      total += e.size;
      if (total > limits.maxTotalBytes)
        throw Refused("unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

void WriteEntry(zip_t* archive, const Entry& e, const fs::path& to, uint64_t& total, const ZipLimits& limits) {
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(archive, e.index, 0), &zip_fclose);
  if (!in) throw Refused("entry \"" + e.path + "\" cannot be opened: " + ZipErrorText(archive));
  fs::create_directories(to.parent_path());
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + to.string());
  std::vector<char> buffer(64 * 1024);
  uint64_t written = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
    if (n < 0)
      throw Refused("entry \"" + e.path + "\" is damaged: " + zip_error_strerror(zip_file_get_error(in.get())));
    if (n == 0) break;
    written += static_cast<uint64_t>(n);
    total += static_cast<uint64_t>(n);
    if (written > e.size) throw Refused("entry \"" + e.path + "\" is larger than declared");
    if (total > limits.maxTotalBytes)
      throw Refused("unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
    out.write(buffer.data(), n);
  }
  if (written != e.size) throw Refused("entry \"" + e.path + "\" is shorter than declared");
  out.close();
  if (!out) throw std::runtime_error("cannot write " + to.string());
}

// Every folder of the entry's way below `target` that exists already must be
// a real folder, so that nothing is moved through a link.
void CheckWay(const fs::path& target, const Entry& e) {
  fs::path at = target;
  const fs::path rel(e.path);
  auto last = std::prev(rel.end());
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    at /= *it;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(at, ec);
    if (ec || !fs::exists(st)) return;
    const bool final = it == last;
    if (fs::is_symlink(st) && !(final && !e.directory))
      throw Refused("\"" + e.path + "\" would pass through a link in the target folder");
    if (!final && !fs::is_directory(st)) throw Refused("\"" + e.path + "\" needs a folder where a file is");
    if (final && !e.directory && fs::is_directory(st)) throw Refused("\"" + e.path + "\" is a folder in the target");
  }
}

fs::path StagingFolder(const fs::path& target, const std::vector<Entry>& entries) {
  std::set<std::string> firstSegments;
  for (const Entry& e : entries) firstSegments.insert(e.path.substr(0, e.path.find('/')));
  for (int n = 0;; ++n) {
    const std::string name = ".unzip-staging-" + std::to_string(n);
    std::error_code ec;
    if (!firstSegments.count(name) && !fs::exists(fs::symlink_status(target / name, ec))) return target / name;
  }
}

}  // namespace

ZipExtractResult ExtractZip(const fs::path& archivePath, const fs::path& targetDir, const ZipLimits& limits) {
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
  fs::path staging;
  try {
    std::vector<Entry> entries = ListEntries(archive.get(), limits);
    bool anyFile = false;
    for (const Entry& e : entries) anyFile = anyFile || !e.directory;
    if (!anyFile) throw Refused("holds no files");
    fs::create_directories(targetDir);
    for (const Entry& e : entries) CheckWay(targetDir, e);

    staging = StagingFolder(targetDir, entries);
    fs::create_directory(staging);
    uint64_t total = 0;
    for (const Entry& e : entries) {
      if (e.directory) {
        fs::create_directories(staging / e.path);
      } else {
        WriteEntry(archive.get(), e, staging / e.path, total, limits);
      }
    }
    for (const Entry& e : entries) {
      const fs::path to = targetDir / e.path;
      if (e.directory) {
        fs::create_directories(to);
        continue;
      }
      fs::create_directories(to.parent_path());
      fs::rename(staging / e.path, to);
      ++result.files;
    }
    result.ok = true;
  } catch (const std::exception& ex) {
    result.ok = false;
    result.error = archivePath.filename().string() + " " + ex.what();
  }
  if (!staging.empty()) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
  }
  return result;
}

}  // namespace engine
