// Packs a folder of content into one asset archive, the format the game
// reads built-in and downloaded archives in:
//
//   hotel_pack <folder> <archive> [<more folder>...]
//
// Every file of the folders goes in under its relative path (the further
// folders hold generated files, such as atlas sheets; a path found twice
// fails), except
// "tones.json", which describes sound clips to generate instead (so the
// sources hold no binary sound files):
//   {"Sound_Button.wav": {"frequency": 880, "seconds": 0.12, "volume": 0.3}}
// a sine tone (frequency 0: silence) of 16-bit mono PCM at 22050 Hz. The
// result is opened again with the game's own reader and every object of its
// manifest is taken; anything that does not read fails the build.
//
//   hotel_pack --atlas <name> <picture folder> <sprites.json or -> <out folder>
//
// lays the PNG pictures of a folder (one sprite each, named like its file)
// out on one sheet of at most 2048 x 2048 pixels and writes the sheet
// "<name>.png" and its description "<name>.json" (SpriteAtlasFile) into the
// out folder. The optional sprites.json gives sprites their "border",
// "pivot" or "pixelsPerUnit": {"popup_bg": {"border": [40, 40, 40, 40]}}.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/archives/asset_archive.h"
#include "platform/archives/zip_writer.h"
#include "platform/audio/wav.h"
#include "platform/core/log.h"
#include "platform/graphics/atlas_layout.h"
#include "platform/graphics/image_decoder.h"
#include "platform/graphics/image_encoder.h"
#include "platform/graphics/sprite_atlas_file.h"
#include "platform/json/json.h"

namespace fs = std::filesystem;

namespace {

// Compared with the path relative to the first folder, so just the file at its top level is
// treated as the list of tones.
constexpr const char* kTones = "tones.json";
constexpr int kToneRate = 22050;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes one clip from its entry in the tone list and returns it as a WAV file. Unknown keys fail,
// so a misspelt "volume" cannot silently fall back to its default.
std::vector<uint8_t> Tone(const std::string& name, const json::Value& spec) {
  if (!spec.is_object()) throw std::runtime_error(std::string(kTones) + ": '" + name + "' is not an object");
  for (auto it = spec.begin(); it != spec.end(); ++it)
    if (it.key() != "frequency" && it.key() != "seconds" && it.key() != "volume")
      throw std::runtime_error(std::string(kTones) + ": unknown key '" + it.key() + "' in '" + name + "'");
  const double frequency = spec.value("frequency", 0.0);
  // The default of 0 lies outside the accepted range, which makes "seconds" required. A missing
  // frequency gives silence.
  const double seconds = spec.value("seconds", 0.0);
  const double volume = spec.value("volume", 0.3);
  // The ranges are written as negated conditions so that a NaN would fail too. A sine at or above
  // half the sample rate, 11025 Hz here, cannot be represented by the samples.
  if (!(frequency >= 0 && frequency < kToneRate / 2.0) || !(seconds > 0 && seconds <= 60) ||
      !(volume >= 0 && volume <= 1))
    throw std::runtime_error(std::string(kTones) + ": '" + name + "' needs 0 <= frequency < " +
                             std::to_string(kToneRate / 2) + ", 0 < seconds <= 60 and 0 <= volume <= 1");
  // 0.12 seconds give 0.12 * 22050 = 2646 frames.
  const size_t frames = static_cast<size_t>(std::lround(seconds * kToneRate));
  // 22050 / 200 is 110 frames. The limit of half the clip keeps the two ramps from overlapping in
  // very short clips, and a single frame gets no fade.
  const size_t fade = std::min<size_t>(frames / 2, kToneRate / 200);  // 5 ms against clicks
  std::vector<int16_t> samples(frames, 0);
  // At frequency 0 the loop does not run and the samples keep their zeros.
  for (size_t i = 0; i < frames && frequency > 0; ++i) {
    double envelope = 1.0;
    // The envelope rises from 0 at the first frame and falls to 0 at the last; with a fade of 110,
    // frame 55 is at half volume.
    if (fade > 0 && i < fade) envelope = static_cast<double>(i) / fade;
    if (fade > 0 && frames - 1 - i < fade) envelope = static_cast<double>(frames - 1 - i) / fade;
    const double v = std::sin(2 * 3.14159265358979323846 * frequency * i / kToneRate) * volume * envelope;
    // Volume and envelope are at most 1, so the result stays within -32767 to 32767 and fits 16
    // bits. A volume of 0.3 peaks near 9830.
    samples[i] = static_cast<int16_t>(std::lround(v * 32767));
  }
  return engine::EncodeWav(samples, kToneRate, 1);
}

// Loads each object through the loader for its type, as the game would, and throws at the first
// one that does not come back as Loaded.
void Check(const fs::path& archivePath) {
  std::string error;
  auto archive = engine::AssetArchive::LoadFromFile(archivePath.string(), &error);
  if (!archive) throw std::runtime_error("the archive does not open: " + error);
  for (const auto& [name, type] : archive->Objects()) {
    // Starting from Missing means that a type none of the cases handles fails the check instead of
    // passing unread.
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

// Collects all entries in memory, writes them to a staged file, checks that file and only then
// puts it in place of the output. A failure on the way leaves an earlier archive as it was.
void Pack(const fs::path& folder, const std::vector<fs::path>& more, const fs::path& output) {
  if (!fs::is_directory(folder)) throw std::runtime_error(folder.string() + " is not a folder");
  std::vector<engine::ZipEntry> entries;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    // generic_string uses forward slashes on every platform, so archive names do not depend on
    // where the build runs.
    const std::string rel = item.path().lexically_relative(folder).generic_string();
    if (rel == kTones) continue;
    entries.push_back({rel, ReadFile(item.path())});
  }
  for (const fs::path& extra : more) {
    if (!fs::is_directory(extra)) throw std::runtime_error(extra.string() + " is not a folder");
    for (const auto& item : fs::recursive_directory_iterator(extra)) {
      if (!item.is_regular_file()) continue;
      const std::string rel = item.path().lexically_relative(extra).generic_string();
      // Entries hold the files of the first folder and of the further folders handled so far, so a
      // clash between two further folders is caught here too.
      for (const auto& e : entries)
        if (e.name == rel) throw std::runtime_error("'" + rel + "' is both a source and a generated file");
      entries.push_back({rel, ReadFile(item.path())});
    }
  }
  if (fs::exists(folder / kTones)) {
    const std::vector<uint8_t> bytes = ReadFile(folder / kTones);
    const json::Value tones = json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!tones.is_object()) throw std::runtime_error(std::string(kTones) + " is not an object");
    for (auto it = tones.begin(); it != tones.end(); ++it) {
      // A tone may not share its name with a real file of the source folder, as the archive would
      // then hold two entries under one path.
      if (fs::exists(folder / it.key()))
        throw std::runtime_error(std::string(kTones) + ": '" + it.key() + "' is also a file of the folder");
      entries.push_back({it.key(), Tone(it.key(), it.value())});
    }
  }
  // Directory iteration has no fixed order, so sorting by name makes the order of entries depend
  // on the content alone.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  if (output.has_parent_path()) fs::create_directories(output.parent_path());
  // Placed next to the output, so the final rename stays within one folder and need not copy data.
  const fs::path staged = output.string() + ".new";
  std::string error;
  if (!engine::WriteZipFile(staged, entries, &error)) throw std::runtime_error(error);
  try {
    Check(staged);
  } catch (...) {
    // Removes the archive that failed its check, then passes the same error on to main.
    fs::remove(staged);
    throw;
  }
  fs::rename(staged, output);
}

constexpr int kMaxSheetSide = 2048;
constexpr int kSheetPadding = 2;

// Returns an empty object for "-", so Sheet can treat a missing options file like one without
// entries.
json::Value SpriteOptions(const fs::path& file) {
  if (file == "-") return json::Value::object();
  const std::vector<uint8_t> bytes = ReadFile(file);
  json::Value options = json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!options.is_object()) throw std::runtime_error(file.string() + " is not an object");
  return options;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Decodes the pictures, lets AtlasLayout place them, copies their pixels onto one sheet and
// describes the sprites in JSON. The two files are written last, after the description has been
// read back against the sheet and the PNG encoded, so an error in those steps leaves no output.
void Sheet(const std::string& name, const fs::path& pictures, const fs::path& optionsFile, const fs::path& out) {
  if (!fs::is_directory(pictures)) throw std::runtime_error(pictures.string() + " is not a folder");
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(pictures))
    if (item.is_regular_file() && item.path().extension() == ".png") files.push_back(item.path());
  if (files.empty()) throw std::runtime_error(pictures.string() + " holds no pictures");
  // Gives the layout its items in a fixed order, whatever order the folder listing had.
  std::sort(files.begin(), files.end());

  std::map<std::string, engine::Texture> images;
  std::vector<engine::AtlasLayout::Item> items;
  for (const fs::path& file : files) {
    std::string error;
    auto image = engine::DecodeImage(ReadFile(file), &error);
    if (!image) throw std::runtime_error(file.string() + ": " + error);
    const std::string sprite = file.stem().string();
    // The size is read before the next line moves the picture into the map. Both use the file name
    // without its extension, which is how the copy loop finds the pixels again.
    items.push_back({sprite, image->width, image->height});
    images.emplace(sprite, std::move(*image));
  }
  std::string error;
  auto layout = engine::AtlasLayout::Make(items, kMaxSheetSide, kSheetPadding, &error);
  // No layout, for instance when the pictures do not fit within the largest sheet, ends the run
  // with the layout's own message.
  if (!layout) throw std::runtime_error(name + ": " + error);

  engine::Texture sheet;
  sheet.width = layout->width;
  sheet.height = layout->height;
  // Four bytes a pixel, all zero, so the padding and unused areas stay transparent. The largest
  // sheet takes 2048 * 2048 * 4 = 16777216 bytes.
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 0);
  const json::Value options = SpriteOptions(optionsFile);
  // Options for a picture that is not in the folder fail, which catches misspelt names and entries
  // left behind after a picture was removed.
  for (auto it = options.begin(); it != options.end(); ++it)
    if (!images.count(it.key())) throw std::runtime_error(optionsFile.string() + ": no picture '" + it.key() + "'");

  json::Value sprites = json::Value::array();
  for (const auto& item : layout->items) {
    const engine::Texture& image = images.at(item.name);
    // Copies row by row because the picture and the sheet differ in width. On a sheet 256 wide,
    // row 3 of an item at x 10, y 20 starts at byte ((20 + 3) * 256 + 10) * 4 = 23592.
    for (int row = 0; row < image.height; ++row)
      std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width * 4, image.width * 4,
                  sheet.pixels.begin() + (static_cast<std::ptrdiff_t>(item.y + row) * sheet.width + item.x) * 4);
    // The layout counts y from the top, so the rectangle is flipped: on a sheet 256 high, an item
    // 30 high at y 20 gets 256 - 20 - 30 = 206.
    json::Value sprite = json::Value::object();
    sprite["name"] = item.name;
    // Sprite rectangles count rows from the bottom of the sheet.
    sprite["rect"] = {item.x, sheet.height - item.y - item.height, item.width, item.height};
    if (options.contains(item.name)) {
      const json::Value& extra = options[item.name];
      if (!extra.is_object()) throw std::runtime_error(optionsFile.string() + ": '" + item.name + "' is no object");
      for (auto e = extra.begin(); e != extra.end(); ++e) {
        // Limiting the keys also keeps the options from replacing the "name" and "rect" set above.
        if (e.key() != "border" && e.key() != "pivot" && e.key() != "pixelsPerUnit")
          throw std::runtime_error(optionsFile.string() + ": unknown key '" + e.key() + "' of '" + item.name + "'");
        sprite[e.key()] = e.value();
      }
    }
    sprites.push_back(std::move(sprite));
  }
  json::Value description = json::Value::object();
  description["texture"] = name + ".png";
  description["sprites"] = std::move(sprites);
  // What the game will read must read: the description against its sheet.
  auto texture = std::make_shared<const engine::Texture>(sheet);
  // `error` is shared by the layout, this check and the PNG encoder; each failure throws at once,
  // so the text belongs to the step that failed.
  if (!engine::SpriteAtlasFile::Read(description, texture, &error)) throw std::runtime_error(name + ": " + error);

  const std::vector<uint8_t> png = engine::EncodePng(sheet, &error);
  if (png.empty()) throw std::runtime_error(name + ": " + error);
  fs::create_directories(out);
  WriteFile(out / (name + ".png"), std::string(png.begin(), png.end()));
  // One sprite a line, for a reader comparing two builds.
  std::string text = "{\n  \"texture\": " + description["texture"].dump() + ",\n  \"sprites\": [\n";
  const json::Value& listed = description["sprites"];
  // Joined by hand because dump() would put the whole list on one line or spread each sprite over
  // several. The last sprite gets no comma, which JSON does not allow there.
  for (size_t i = 0; i < listed.size(); ++i) text += "    " + listed[i].dump() + (i + 1 < listed.size() ? ",\n" : "\n");
  WriteFile(out / (name + ".json"), text + "  ]\n}\n");
  std::printf("%s: %d sprites on %d x %d\n", name.c_str(), static_cast<int>(layout->items.size()), sheet.width,
              sheet.height);
}

}  // namespace

int main(int argc, char** argv) {
  const bool sheet = argc >= 2 && std::string(argv[1]) == "--atlas";
  // The atlas form takes exactly four arguments after --atlas, while packing needs two and accepts
  // any number of further folders.
  if (sheet ? argc != 6 : argc < 3) {
    std::fputs(
        "usage: hotel_pack <folder> <archive> [<more folder>...]\n"
        "       hotel_pack --atlas <name> <picture folder> <sprites.json or -> <out folder>\n",
        stderr);
    return 2;
  }
  // The reader's own lines say what is wrong with a broken object.
  engine::Log::SetConsoleEnabled(true);
  try {
    if (sheet) {
      Sheet(argv[2], argv[3], argv[4], argv[5]);
    } else {
      // With just a folder and an archive argv + 3 equals argv + argc, so the list of further
      // folders is empty.
      Pack(argv[1], std::vector<fs::path>(argv + 3, argv + argc), argv[2]);
    }
  } catch (const std::exception& e) {
    // Names the atlas or the source folder, so that a build running the tool several times shows
    // which run failed.
    std::fprintf(stderr, "hotel_pack: %s: %s\n", argv[sheet ? 2 : 1], e.what());
    return 1;
  }
  return 0;
}
