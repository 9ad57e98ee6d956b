#pragma once

namespace engine {
class Engine;
}

namespace app {

// Builds the game on `engine`, whatever drives its frames (the headless
// loop, a window, a test): every scene change is logged, the scenes are
// registered and the start scene is built. The preference store of the run
// must be in place.
void BuildGame(engine::Engine& engine);

// Runs frames on `engine` at 60 per second of its clock for `seconds`, then
// sends the quit notice.
void RunHeadless(engine::Engine& engine, double seconds);

}  // namespace app
