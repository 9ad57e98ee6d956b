/*
 * Reads a scene file into a list of checked templates and makes the scene's root objects from
 * them. RootTemplate turns each entry into a template and raises json::JsonError on a bad one, so
 * one bad root makes Load give up the whole list. The builder that Register hands to the engine
 * calls Load when it runs, not at registration.
 */
#include "platform/templates/scene_file.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/json/json.h"
#include "platform/resources/resource_provider.h"
#include "platform/templates/templates.h"

namespace engine {

namespace {

std::shared_ptr<const TemplateAsset> RootTemplate(const std::string& path, size_t index, const json::Value& entry) {
  if (entry.is_string()) {
    auto asset = Templates::Load(entry.get<std::string>());
    if (!asset) throw json::JsonError("root " + std::to_string(index) + ": no template " + entry.get<std::string>());
    return asset;
  }
  if (!entry.is_object()) throw json::JsonError("root " + std::to_string(index) + " is no template");
  std::string error;
  // Goes back to text so that it passes the same checks as a template file. The second root of
  // "Scenes/A" is named "Scenes/A#1"; unlike a root given by path, it is not cached.
  auto asset = Templates::Parse(path + "#" + std::to_string(index), entry.dump(), &error);
  if (!asset) throw json::JsonError("root " + std::to_string(index) + ": " + error);
  return asset;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<const TemplateAsset>>> SceneFile::Load(const std::string& path) {
  std::optional<std::string> text = ResourceProvider::LoadText(path);
  if (!text) {
    Log::Error("Scene file " + path + " is missing");
    return std::nullopt;
  }
  try {
    json::Value file = json::Parse(*text);
    if (!file.is_object() || !file.contains("roots") || !file["roots"].is_array())
      throw json::JsonError("it has no list of roots");
    std::vector<std::shared_ptr<const TemplateAsset>> roots;
    for (size_t i = 0; i < file["roots"].size(); ++i) roots.push_back(RootTemplate(path, i, file["roots"][i]));
    return roots;
  } catch (const std::exception& e) {
    Log::Error("Scene file " + path + " cannot be read: " + e.what());
    return std::nullopt;
  }
}

void SceneFile::Register(Engine& engine, const std::string& sceneName, const std::string& path) {
  // The path is captured by value because the builder outlives this call.
  engine.RegisterScene(sceneName, [path] {
    auto roots = Load(path);
    if (!roots) return;
    for (const auto& root : *roots) Templates::Instantiate(*root);
  });
}

}  // namespace engine
