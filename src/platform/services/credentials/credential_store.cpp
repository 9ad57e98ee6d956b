/*
 * Keeps named credentials in a JSON file, with a second store that holds them in memory alone. The
 * file store reads its file once, on first use, and then answers from values_. Each change is made
 * on a copy, written out whole through a temporary file, and adopted in memory only when the write
 * succeeded. Load is const and fills mutable members, and no lock guards them, so calls from
 * several threads need outside ordering.
 */
#include "platform/services/credentials/credential_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/json/json.h"

namespace services {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

std::string Errno() { return std::strerror(errno); }

// The file's bytes, or nothing when it does not exist. Opened without
// following a link, and narrowed to the owner before it is read.
std::optional<std::string> ReadOwnerFile(const fs::path& file, bool& failed) {
  failed = false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the normal first run and stays silent; a link refused by O_NOFOLLOW gives
    // another errno and counts as a failure.
    if (errno != ENOENT) {
      engine::Log::Error("Credential store " + file.string() + " cannot be opened: " + Errno());
      failed = true;
    }
    return std::nullopt;
  }
  struct stat st {};
  // Checked on the open descriptor, so the type and mode belong to the very file that is read
  // below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    engine::Log::Error("Credential store " + file.string() + " is not a plain file");
    ::close(fd);
    failed = true;
    return std::nullopt;
  }
  // The mask covers the group and other bits: 0644 leaves 0044 and is narrowed, 0600 leaves 0.
  if ((st.st_mode & 0077) != 0) {
    engine::Log::Warning("Credential store " + file.string() + " was readable by others: narrowed to its owner");
    ::fchmod(fd, kOwnerOnly);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal can interrupt the read before any byte arrives; that is no error, so the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      engine::Log::Error("Credential store " + file.string() + " cannot be read: " + Errno());
      failed = true;
      break;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace

FileCredentialStore::FileCredentialStore(fs::path file) : file_(std::move(file)) {}

void FileCredentialStore::Load() const {
  if (loaded_) return;
  // Set before reading, so a missing or damaged file is not tried again on each call.
  loaded_ = true;
  values_.clear();
  bool failed = false;
  const std::optional<std::string> bytes = ReadOwnerFile(file_, failed);
  if (!bytes) return;
  try {
    const json::Value root = json::Parse(*bytes);
    if (!root.is_object()) throw json::JsonError("not a JSON object");
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.value().is_string()) values_[it.key()] = it.value().get<std::string>();
  } catch (const json::JsonError& e) {
    values_.clear();
    std::error_code ec;
    // The suffix is added to the full name: store.json becomes store.json.damaged. Without the
    // move, the next Write would replace the damaged file and its content would be lost.
    fs::path aside = file_;
    aside += ".damaged";
    fs::rename(file_, aside, ec);
    engine::Log::Error("Credential store " + file_.string() + " does not read (" + e.what() + "): kept aside as " +
                       aside.string());
  }
}

bool FileCredentialStore::Write(const std::map<std::string, std::string>& values) {
  json::Value root = json::Value::object();
  for (const auto& [name, value] : values) root[name] = value;
  const std::string text = root.dump();
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  fs::path temp = file_;
  temp += ".tmp";
  ::unlink(temp.c_str());
  // O_EXCL refuses a name that exists again after the unlink, so the values go into a file created
  // by this call.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) {
    engine::Log::Error("Credential store " + file_.string() + " cannot be written: " + Errno());
    return false;
  }
  ::fchmod(fd, kOwnerOnly);  // whatever the umask made of it
  size_t written = 0;
  bool ok = true;
  // write may take fewer bytes than asked: if 4 of 10 are taken, the next round sends 6 from
  // offset 4.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // Flushed before the rename, so that the new content is on its way to disk before it takes the
  // real name.
  ok = ok && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), file_.c_str()) != 0) {
    engine::Log::Error("Credential store " + file_.string() + " cannot be written: " + Errno());
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> FileCredentialStore::Get(const std::string& name) const {
  Load();
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool FileCredentialStore::Set(const std::string& name, const std::string& value) {
  Load();
  auto next = values_;
  next[name] = value;
  // A failed write returns before values_ changes, so memory keeps the old value.
  if (!Write(next)) return false;
  values_ = std::move(next);
  return true;
}

bool FileCredentialStore::Remove(const std::string& name) {
  Load();
  // Removing an unknown name succeeds without touching the file.
  if (!values_.count(name)) return true;
  auto next = values_;
  next.erase(name);
  if (!Write(next)) return false;
  values_ = std::move(next);
  return true;
}

std::optional<std::string> MemoryCredentialStore::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryCredentialStore::Set(const std::string& name, const std::string& value) {
  values_[name] = value;
  return true;
}

bool MemoryCredentialStore::Remove(const std::string& name) {
  values_.erase(name);
  return true;
}

}  // namespace services
