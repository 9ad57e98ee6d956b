#pragma once

namespace engine {
class Engine;
class HeadlessDriver;
}  // namespace engine

namespace app {

// Builds the game on `engine`, whatever drives its frames (the headless
// loop, a window, a test): every scene change is logged, the scenes are
// registered and the start scene is built. The preference store of the run
// must be in place.
void BuildGame(engine::Engine& engine);

// Runs frames on `engine` at 60 per second of its clock for `seconds`, then
// sends the quit notice.
void RunHeadless(engine::Engine& engine, double seconds);

// Runs `frames` frames of the driver's fixed step on its virtual clock, one
// after the other without waiting, then sends the quit notice: a scripted
// run that gives the same frames for the same inputs and seed.
void RunHeadlessFrames(engine::HeadlessDriver& driver, int frames);

}  // namespace app
