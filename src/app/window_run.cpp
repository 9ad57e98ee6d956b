#include "app/window_run.h"

#include <SDL.h>

#include <optional>
#include <string_view>

#include "app/game_app.h"
#include "platform/engine/engine.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl_runtime.h"

namespace app {

namespace {

// Drivers that show nothing to a person: SDL falls back to them when no
// display answers, and the game would then run unseen.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// Starts SDL on the driver asked for (SDL_VIDEODRIVER), else on the first
// display driver that starts; false, with the reasons, when none does.
bool StartVideo(std::optional<engine::sdl::SdlRuntime>& runtime, std::string* error) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) {
    runtime.emplace();
    return true;
  }
  std::string reasons;
  for (int i = 0; i < SDL_GetNumVideoDrivers() && !runtime; ++i) {
    const std::string driver = SDL_GetVideoDriver(i);
    if (ShowsNothing(driver)) continue;
    try {
      runtime.emplace(engine::sdl::SdlRuntime::Options{.video = true, .videoDriver = driver});
    } catch (const engine::sdl::SdlError& e) {
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      reasons += (reasons.empty() ? "" : "; ") + std::string(e.what()) + " (" + driver + ")";
    }
  }
  if (!runtime)
    *error = "no display to open the window on (DISPLAY or WAYLAND_DISPLAY unset or unreachable): " +
             (reasons.empty() ? std::string("SDL knows no display driver") : reasons);
  return runtime.has_value();
}

}  // namespace

bool RunInWindow(engine::Engine& engine, std::string* error) {
  std::optional<engine::sdl::SdlRuntime> runtime;
  std::optional<engine::sdl::GameWindow> window;
  try {
    if (!StartVideo(runtime, error)) return false;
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
