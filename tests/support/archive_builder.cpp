/*
 * Keeps zip entries and, beside them, one piece of JSON text per manifest object; both stay in
 * memory until Entries joins them and Write puts the archive on disk. Template, Atlas and Clip add
 * to both lists, while Listed and Entry add to one each, so manifest and contents can be made to
 * disagree. Names go into the JSON without escaping, so they must not hold quotes or backslashes.
 */
#include "support/archive_builder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/wav.h"

namespace testing_support {

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

ArchiveBuilder& ArchiveBuilder::Template(const std::string& name, const std::string& json) {
  listed_.push_back(R"({"name": ")" + name + R"(", "type": "template", "path": ")" + name + R"(.json"})");
  entries_.push_back({name + ".json", Bytes(json)});
  return *this;
}

ArchiveBuilder& ArchiveBuilder::Atlas(const std::string& name, const std::vector<std::string>& sprites) {
  std::string json = R"({"sprites": [)";
  // The comma goes before each sprite but the first, so an empty list still gives valid JSON.
  for (size_t i = 0; i < sprites.size(); ++i)
    json += (i ? ", " : "") + (R"({"name": ")" + sprites[i] + R"(", "rect": [0, 0, 10, 10]})");
  json += "]}";
  listed_.push_back(R"({"name": ")" + name + R"(", "type": "atlas", "path": ")" + name + R"(.atlas.json"})");
  entries_.push_back({name + ".atlas.json", Bytes(json)});
  return *this;
}

ArchiveBuilder& ArchiveBuilder::Clip(const std::string& name, double seconds) {
  constexpr int kRate = 8000;
  // Rounded rather than cut off: 0.25 s gives 2000 samples. `seconds` must not be negative, as the
  // cast to size_t would turn it into a huge count.
  std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * kRate)));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(std::lround(1000 * std::sin(2 * 3.14159265 * 440 * i / kRate)));
  listed_.push_back(R"({"name": ")" + name + R"(", "type": "audio", "path": ")" + name + R"(.wav"})");
  entries_.push_back({name + ".wav", engine::EncodeWav(samples, kRate, 1)});
  return *this;
}

ArchiveBuilder& ArchiveBuilder::Listed(const std::string& manifestObjectJson) {
  listed_.push_back(manifestObjectJson);
  return *this;
}

ArchiveBuilder& ArchiveBuilder::Entry(const std::string& name, const std::string& bytes) {
  entries_.push_back({name, Bytes(bytes)});
  return *this;
}

ArchiveBuilder& ArchiveBuilder::Manifest(const std::string& text) {
  manifest_ = text;
  return *this;
}

std::vector<engine::ZipEntry> ArchiveBuilder::Entries() const {
  std::string manifest = manifest_.value_or("");
  // Tests whether a text was given, not whether it is empty: Manifest("") writes an empty manifest
  // and the listed objects are ignored.
  if (!manifest_) {
    manifest = R"({"objects": [)";
    for (size_t i = 0; i < listed_.size(); ++i) manifest += (i ? ", " : "") + listed_[i];
    manifest += "]}";
  }
  std::vector<engine::ZipEntry> entries{{"manifest.json", Bytes(manifest)}};
  entries.insert(entries.end(), entries_.begin(), entries_.end());
  return entries;
}

std::filesystem::path ArchiveBuilder::Write(const std::filesystem::path& path) const {
  std::filesystem::create_directories(path.parent_path());
  std::string error;
  // A failed write fails the test without stopping it, so the caller still gets `path`.
  EXPECT_TRUE(engine::WriteZipFile(path, Entries(), &error)) << error;
  return path;
}

}  // namespace testing_support
