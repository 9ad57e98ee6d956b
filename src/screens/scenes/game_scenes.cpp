/*
 * Start registers the scenes before it loads one, so the start scene is known by name when the
 * engine is asked for it; "Map" is registered with "Scenes/Map".
 */
#include "screens/scenes/game_scenes.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/templates/scene_file.h"
#include "screens/scenes/scene_name.h"

namespace GameScenes {

void Register(engine::Engine& engine) {
  for (const char* name : {SCENE_NAME::DOWNLOAD_DATA, SCENE_NAME::MAP, SCENE_NAME::GAMEPLAY})
    engine::SceneFile::Register(engine, name, std::string("Scenes/") + name);
}

void Start(engine::Engine& engine) {
  Register(engine);
  engine.LoadSceneImmediate(SCENE_NAME::DOWNLOAD_DATA);
}

}  // namespace GameScenes
