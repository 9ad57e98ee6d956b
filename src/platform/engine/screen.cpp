/*
 * Answers screen size and wall-clock queries from the current engine, falling back to a zero size
 * and one static system clock when there is no engine.
 */
#include "platform/engine/screen.h"

#include "platform/engine/engine.h"

namespace engine {

int Screen::width() { return Engine::Current() ? Engine::Current()->screenWidth() : 0; }
int Screen::height() { return Engine::Current() ? Engine::Current()->screenHeight() : 0; }

}  // namespace engine

#include "platform/engine/clock.h"

namespace engine {

const IWallClock& DeviceClock::Get() {
  static const SystemWallClock kSystem;
  Engine* e = Engine::Current();
  if (e) return e->wallClock();
  return kSystem;
}

}  // namespace engine
