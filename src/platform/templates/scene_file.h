#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class TemplateAsset;

// A scene as data: a resource listing the scene's root objects in creation
// order, each a template path or a template written in place:
// {"roots": ["Scenes/Start/StartScreen", {"name": "GameManager", "components": [...]}]}.
// Each root is a template of its own, so a root kept across scene loads
// takes nothing else of the scene with it.
struct SceneFile {
  // The checked root templates of the scene file at a resource path;
  // nothing and one log line when the file, or one of its roots, is
  // missing or malformed.
  static std::optional<std::vector<std::shared_ptr<const TemplateAsset>>> Load(const std::string& path);
  // Registers `sceneName` with a builder that reads the scene file at
  // `path` and makes its roots; a scene file that does not load builds an
  // empty scene.
  static void Register(Engine& engine, const std::string& sceneName, const std::string& path);
};

}  // namespace engine
