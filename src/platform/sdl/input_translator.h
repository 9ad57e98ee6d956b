#pragma once

#include "platform/sdl/screen_mapping.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::sdl {

// Turns window events into the engine's input and application notices:
//   left mouse press, drag, release   PointerDown, PointerMove, PointerUp
//   Escape (or a phone's back key)    PressBack
//   typed text, Backspace, Enter      the focused input field
//   focus gained / lost               SendApplicationFocus(true / false)
//   minimised / restored, and a
//   phone's background / foreground   SendApplicationPause(true / false)
//   the window closed                 SendApplicationQuit, once
// Each notice goes out only when the state changes.
class InputTranslator {
 public:
  explicit InputTranslator(Engine& engine) : engine_(engine) {}

  // `pointer` maps the event's window coordinates to the engine's screen.
  void Handle(const SDL_Event& event, const ScreenMapping& pointer);

  bool quitRequested() const { return quit_; }
  // Minimised or in the background: the game does not run.
  bool suspended() const { return suspended_; }
  bool focused() const { return focused_; }

 private:
  void SetSuspended(bool suspended);
  void SetFocused(bool focused);

  Engine& engine_;
  bool quit_ = false;
  bool suspended_ = false;
  bool focused_ = true;
  bool pointerDown_ = false;
};

}  // namespace engine::sdl
