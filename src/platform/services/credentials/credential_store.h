#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace services {

// The platform's protected store of credentials (access tokens): kept apart
// from the preference store, so no wipe, export or log of preferences ever
// carries them. Values are never logged.
class ICredentialStore {
 public:
  virtual ~ICredentialStore() = default;
  virtual std::optional<std::string> Get(const std::string& name) const = 0;
  // False (and one log line, without the value) when it could not be kept.
  virtual bool Set(const std::string& name, const std::string& value) = 0;
  virtual bool Remove(const std::string& name) = 0;
};

// This machine's store: one JSON file readable and writable by its owner
// alone (mode 0600), replaced through a temporary file of the same mode. A
// file that others may read is narrowed to 0600 before it is trusted (one
// log line); a file that does not read is kept aside as
// "<name>.damaged" and the store starts empty.
class FileCredentialStore final : public ICredentialStore {
 public:
  explicit FileCredentialStore(std::filesystem::path file);

  std::optional<std::string> Get(const std::string& name) const override;
  bool Set(const std::string& name, const std::string& value) override;
  bool Remove(const std::string& name) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load() const;
  bool Write(const std::map<std::string, std::string>& values);

  std::filesystem::path file_;
  mutable bool loaded_ = false;
  mutable std::map<std::string, std::string> values_;
};

// Tests' store, in memory.
class MemoryCredentialStore final : public ICredentialStore {
 public:
  std::optional<std::string> Get(const std::string& name) const override;
  bool Set(const std::string& name, const std::string& value) override;
  bool Remove(const std::string& name) override;
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace services
