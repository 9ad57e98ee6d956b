#pragma once

#include <stdexcept>
#include <string>

namespace engine::sdl {

// A failure of SDL or one of its companions, with SDL's own reason.
class SdlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // `what` followed by SDL's last error text.
  static SdlError Last(const std::string& what);
};

// SDL, its font library and its image library, started for as long as one
// of these lives (they nest: the libraries count their users).
class SdlRuntime {
 public:
  struct Options {
    // The video and event subsystems (windows, input). Drawing into an
    // image in memory needs neither.
    bool video = true;
    // The video driver to use: empty for SDL's choice (or SDL_VIDEODRIVER);
    // "dummy" or "offscreen" need no display.
    std::string videoDriver;
  };

  SdlRuntime();
  explicit SdlRuntime(Options options);  // raises SdlError
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

 private:
  bool video_ = false;
};

}  // namespace engine::sdl
