/*
 * Sorts one SDL event at a time into a call on the EventSystem (pointer, keys, text) or on the
 * engine itself (pause, focus, quit). Mouse positions pass through the caller's ScreenMapping
 * first. Four flags carry state from one event to the next, so a repeated window event or a
 * release without a press sends nothing on.
 */
#include "platform/sdl/input_translator.h"

#include <SDL.h>

#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"

namespace engine::sdl {

void InputTranslator::Handle(const SDL_Event& event, const ScreenMapping& pointer) {
  EventSystem& input = engine_.Extension<EventSystem>();
  auto at = [&](int x, int y) {
    // The half moves the point from the pixel's corner to its centre: window pixel 10 is mapped as
    // 10.5.
    return pointer.ToScreen(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      pointerDown_ = true;
      input.PointerDown(at(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (pointerDown_) input.PointerMove(at(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after a press seen here, so each PointerUp has its PointerDown.
      if (event.button.button != SDL_BUTTON_LEFT || !pointerDown_) break;
      pointerDown_ = false;
      input.PointerUp(at(event.button.x, event.button.y));
      break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          // A held key repeats its down event; without this test one long press would go back
          // several times. Backspace lets the repeats through.
          if (!event.key.repeat) input.PressBack();
          break;
        case SDLK_BACKSPACE:
          input.Backspace();
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (!event.key.repeat) input.Submit();
          break;
        default:
          break;
      }
      break;
    case SDL_TEXTINPUT:
      input.TypeText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetFocused(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetSuspended(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetSuspended(false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetSuspended(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetSuspended(false);
      break;
    case SDL_QUIT:
      if (!quit_) {
        quit_ = true;
        engine_.SendApplicationQuit();
      }
      break;
    default:
      break;
  }
}

void InputTranslator::SetSuspended(bool suspended) {
  // Minimising and entering the background both lead here; whichever comes second finds the flag
  // set and sends no second notice.
  if (suspended_ == suspended) return;
  suspended_ = suspended;
  engine_.SendApplicationPause(suspended);
}

void InputTranslator::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  engine_.SendApplicationFocus(focused);
}

}  // namespace engine::sdl
