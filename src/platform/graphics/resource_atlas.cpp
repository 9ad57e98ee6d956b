/*
 * Builds an atlas from the built-in resources: the JSON description is parsed, the texture it
 * names is located and decoded, and both go to SpriteAtlasFile::Read. A null result with an empty
 * error means there is no description, which stays silent; a null result with a reason is logged
 * by LoadResourceAtlas.
 */
#include "platform/graphics/resource_atlas.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/graphics/image_decoder.h"
#include "platform/graphics/sprite_atlas_file.h"
#include "platform/json/json.h"
#include "platform/resources/resource_provider.h"

namespace engine {

namespace {

constexpr std::string_view kFolder = "Atlases/";

std::shared_ptr<const SpriteAtlas> Read(const std::string& name, std::string* error) {
  const std::string base = std::string(kFolder) + name;
  auto text = ResourceProvider::LoadText(base + ".json");
  // The error stays empty here, since SpriteAtlases::Find also asks for names that have no
  // resource.
  if (!text) return nullptr;
  try {
    const json::Value description = json::Parse(*text);
    std::shared_ptr<const Texture> texture;
    if (auto texturePath = SpriteAtlasFile::TexturePath(description)) {
      // The path comes from the description, so it is checked before it is joined to the folder; a
      // refused path reports the same error as an absent file.
      auto file = IsSafeRelativePath(*texturePath) ? ResourceProvider::Locate(std::string(kFolder) + *texturePath)
                                                   : std::nullopt;
      if (!file) {
        *error = "its texture '" + *texturePath + "' is missing";
        return nullptr;
      }
      std::ifstream in(*file, std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto decoded = DecodeImage(bytes, error);
      if (!decoded) return nullptr;
      decoded->name = *texturePath;
      texture = std::make_shared<const Texture>(std::move(*decoded));
    }
    // SpriteAtlasFile::Read catches only its own errors, so this call stays inside the try for
    // JsonError.
    return SpriteAtlasFile::Read(description, texture, error);
  } catch (const json::JsonError& e) {
    *error = e.what();
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<const SpriteAtlas> LoadResourceAtlas(std::string_view name) {
  // Only descriptions directly in the folder can be named: "ui/common" gives null without a log
  // line.
  if (!IsSafeRelativePath(name) || name.find('/') != std::string_view::npos) return nullptr;
  std::string error;
  auto atlas = Read(std::string(name), &error);
  if (!atlas && !error.empty()) Log::Error("The atlas '" + std::string(name) + "' does not read: " + error);
  return atlas;
}

}  // namespace engine
