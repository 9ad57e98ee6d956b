// Packs a folder of content into one asset archive, the format the game
// reads built-in and downloaded archives in:
//
//   hotel_pack <folder> <archive>
//
// Every file of the folder goes in under its relative path, except
// "tones.json", which describes sound clips to generate instead (so the
// sources hold no binary sound files):
//   {"Sound_Button.wav": {"frequency": 880, "seconds": 0.12, "volume": 0.3}}
// a sine tone (frequency 0: silence) of 16-bit mono PCM at 22050 Hz. The
// result is opened again with the game's own reader and every object of its
// manifest is taken; anything that does not read fails the build.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/archives/asset_archive.h"
#include "platform/archives/zip_writer.h"
#include "platform/audio/wav.h"
#include "platform/core/log.h"
#include "platform/json/json.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTones = "tones.json";
constexpr int kToneRate = 22050;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Tone(const std::string& name, const json::Value& spec) {
  if (!spec.is_object()) throw std::runtime_error(std::string(kTones) + ": '" + name + "' is not an object");
  for (auto it = spec.begin(); it != spec.end(); ++it)
    if (it.key() != "frequency" && it.key() != "seconds" && it.key() != "volume")
      throw std::runtime_error(std::string(kTones) + ": unknown key '" + it.key() + "' in '" + name + "'");
  const double frequency = spec.value("frequency", 0.0);
  const double seconds = spec.value("seconds", 0.0);
  const double volume = spec.value("volume", 0.3);
  if (!(frequency >= 0 && frequency < kToneRate / 2.0) || !(seconds > 0 && seconds <= 60) ||
      !(volume >= 0 && volume <= 1))
    throw std::runtime_error(std::string(kTones) + ": '" + name + "' needs 0 <= frequency < " +
                             std::to_string(kToneRate / 2) + ", 0 < seconds <= 60 and 0 <= volume <= 1");
  const size_t frames = static_cast<size_t>(std::lround(seconds * kToneRate));
  const size_t fade = std::min<size_t>(frames / 2, kToneRate / 200);  // 5 ms against clicks
  std::vector<int16_t> samples(frames, 0);
  for (size_t i = 0; i < frames && frequency > 0; ++i) {
    double envelope = 1.0;
    if (fade > 0 && i < fade) envelope = static_cast<double>(i) / fade;
    if (fade > 0 && frames - 1 - i < fade) envelope = static_cast<double>(frames - 1 - i) / fade;
    const double v = std::sin(2 * 3.14159265358979323846 * frequency * i / kToneRate) * volume * envelope;
    samples[i] = static_cast<int16_t>(std::lround(v * 32767));
  }
  return engine::EncodeWav(samples, kToneRate, 1);
}

void Check(const fs::path& archivePath) {
  std::string error;
  auto archive = engine::AssetArchive::LoadFromFile(archivePath.string(), &error);
  if (!archive) throw std::runtime_error("the archive does not open: " + error);
  for (const auto& [name, type] : archive->Objects()) {
    engine::ArchiveLoadStatus status = engine::ArchiveLoadStatus::Missing;
    switch (type) {
      case engine::ArchiveObjectType::Template:
        archive->LoadTemplate(name, &status);
        break;
      case engine::ArchiveObjectType::SpriteAtlas:
        archive->LoadSpriteAtlas(name, &status);
        break;
      case engine::ArchiveObjectType::AudioClip:
        archive->LoadAudioClip(name, &status);
        break;
      case engine::ArchiveObjectType::Text:
        archive->LoadText(name, &status);
        break;
    }
    if (status != engine::ArchiveLoadStatus::Loaded)
      throw std::runtime_error("the object '" + name + "' does not read");
  }
}

void Pack(const fs::path& folder, const fs::path& output) {
  if (!fs::is_directory(folder)) throw std::runtime_error(folder.string() + " is not a folder");
  std::vector<engine::ZipEntry> entries;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    const std::string rel = item.path().lexically_relative(folder).generic_string();
    if (rel == kTones) continue;
    entries.push_back({rel, ReadFile(item.path())});
  }
  if (fs::exists(folder / kTones)) {
    const std::vector<uint8_t> bytes = ReadFile(folder / kTones);
    const json::Value tones = json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!tones.is_object()) throw std::runtime_error(std::string(kTones) + " is not an object");
    for (auto it = tones.begin(); it != tones.end(); ++it) {
      if (fs::exists(folder / it.key()))
        throw std::runtime_error(std::string(kTones) + ": '" + it.key() + "' is also a file of the folder");
      entries.push_back({it.key(), Tone(it.key(), it.value())});
    }
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  if (output.has_parent_path()) fs::create_directories(output.parent_path());
  const fs::path staged = output.string() + ".new";
  std::string error;
  if (!engine::WriteZipFile(staged, entries, &error)) throw std::runtime_error(error);
  try {
    Check(staged);
  } catch (...) {
    fs::remove(staged);
    throw;
  }
  fs::rename(staged, output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: hotel_pack <folder> <archive>\n", stderr);
    return 2;
  }
  // The reader's own lines say what is wrong with a broken object.
  engine::Log::SetConsoleEnabled(true);
  try {
    Pack(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hotel_pack: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
