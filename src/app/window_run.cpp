#include "app/window_run.h"

#include <optional>

#include "app/game_app.h"
#include "platform/engine/engine.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl_runtime.h"

namespace app {

bool RunInWindow(engine::Engine& engine, std::string* error) {
  std::optional<engine::sdl::SdlRuntime> runtime;
  std::optional<engine::sdl::GameWindow> window;
  try {
    runtime.emplace();
    // The sound output is in place before the start scene's first sound.
    window.emplace(engine);
  } catch (const engine::sdl::SdlError& e) {
    *error = e.what();
    return false;
  }
  BuildGame(engine);
  window->Run();
  return true;
}

}  // namespace app
