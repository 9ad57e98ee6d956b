#pragma once

namespace engine {
class Engine;
}

// The game's scenes, each built from its scene file "Scenes/" + its name.
namespace GameScenes {

// Registers "DownloadData", "Map" and "GamePlay" with `engine`.
void Register(engine::Engine& engine);
// Registers the scenes and builds the start scene, from which the game runs.
void Start(engine::Engine& engine);

}  // namespace GameScenes
