/*
 * Starts SDL video, SDL_ttf and SDL_image in the constructor and stops them in reverse in the
 * destructor. SDL and SDL_ttf count their own starts; SDL_image is counted here, since a single
 * IMG_Quit ends it for everyone.
 */
#include "platform/sdl/sdl_runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl {

namespace {
int gImageUsers = 0;
}  // namespace

SdlError SdlError::Last(const std::string& what) { return SdlError(what + ": " + SDL_GetError()); }

SdlRuntime::SdlRuntime() : SdlRuntime(Options{}) {}

SdlRuntime::SdlRuntime(Options options) {
  if (options.video) {
    if (!options.videoDriver.empty())
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlError::Last("SDL video could not start");
    video_ = true;
  }
  if (TTF_Init() != 0) {
    // A throwing constructor gets no destructor call, so the video start is undone here.
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw SdlError::Last("SDL_ttf could not start");
  }
  if (gImageUsers++ == 0) IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlRuntime::~SdlRuntime() {
  if (--gImageUsers == 0) IMG_Quit();
  TTF_Quit();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // SDL_Quit ends every subsystem at once, so it waits until none is in use, an open audio output
  // included.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine::sdl
