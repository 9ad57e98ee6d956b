#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/archives/zip_writer.h"

namespace testing_support {

// Writes asset archives for tests: the listed objects with a manifest made
// from them (or one given as text), plus any raw entries.
class ArchiveBuilder {
 public:
  // A template object whose file holds `json`.
  ArchiveBuilder& Template(const std::string& name, const std::string& json);
  // An atlas without texture whose sprites are 10 x 10 squares of these names.
  ArchiveBuilder& Atlas(const std::string& name, const std::vector<std::string>& sprites);
  // An audio clip: a WAVE file of `seconds` of a quiet tone at 8000 Hz.
  ArchiveBuilder& Clip(const std::string& name, double seconds);
  // A manifest line as given, for objects whose entries are added by Entry.
  ArchiveBuilder& Listed(const std::string& manifestObjectJson);
  ArchiveBuilder& Entry(const std::string& name, const std::string& bytes);
  ArchiveBuilder& Manifest(const std::string& text);

  std::vector<engine::ZipEntry> Entries() const;
  // Writes the archive (creating folders) and returns `path`.
  std::filesystem::path Write(const std::filesystem::path& path) const;

 private:
  std::vector<std::string> listed_;
  std::vector<engine::ZipEntry> entries_;
  std::optional<std::string> manifest_;
};

}  // namespace testing_support
