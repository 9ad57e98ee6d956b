#pragma once

namespace engine {

// The screen (window or device) size in pixels, from the current engine.
struct Screen {
  static int width();
  static int height();
};

}  // namespace engine
