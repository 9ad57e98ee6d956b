#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// Opens the game's desktop window, builds the game on `engine` and runs it
// until the window is closed: one engine frame per display refresh on the
// engine's clock, the draw list drawn each frame, the mouse as touch, the
// sound on the sound device (none there: silent). False, with the reason in
// `error` and the game not built, when no window opens. The video driver is
// SDL_VIDEODRIVER when set; otherwise only a driver that shows a window on a
// display serves: without a display the run fails rather than running
// unseen on SDL's offscreen driver.
bool RunInWindow(engine::Engine& engine, std::string* error);

}  // namespace app
