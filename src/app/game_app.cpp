#include "app/game_app.h"

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/graphics/sprite_atlas.h"
#include "screens/scenes/game_scenes.h"

namespace app {

void BuildGame(engine::Engine& engine) {
  engine.AddSceneLoadedListener([](const std::string& scene) {
    engine::Log::Info("Scene " + scene + " is active");
    // The canvases made at start-up, before the archive table was read, get
    // the pictures of its atlases now.
    engine::SpriteAtlases::ResolveAwaiting();
  });
  GameScenes::Start(engine);
}

void RunHeadless(engine::Engine& engine, double seconds) {
  constexpr double kFrame = 1.0 / 60.0;
  const double start = engine.clock().Now();
  double next = start;
  while (engine.clock().Now() - start < seconds) {
    engine.Frame();
    next += kFrame;
    const double wait = next - engine.clock().Now();
    if (wait > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    else
      next = engine.clock().Now();  // late: start afresh rather than catch up
  }
  engine.SendApplicationQuit();
}

void RunHeadlessFrames(engine::HeadlessDriver& driver, int frames) {
  driver.RunFrames(frames);
  driver.engine().SendApplicationQuit();
}

}  // namespace app
