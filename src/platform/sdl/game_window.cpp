/*
 * Opens an SDL window with a renderer, then repeats a pass that hands events to the input
 * translator, advances the engine one frame and presents its draw list. Events come first, so a
 * quit or suspension they bring ends the pass before the engine moves. Drawing and pointer input
 * fit the engine's screen to the current size separately, one in renderer pixels, the other in
 * window coordinates.
 */
#include "platform/sdl/game_window.h"

#include <SDL.h>

#include <algorithm>

#include "build/build_settings.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"

namespace engine::sdl {

namespace {

// A window of the screen's proportions, as tall as most of the display.
void DefaultSize(const Engine& engine, int* width, int* height) {
  float aspect =
      static_cast<float>(std::max(1, engine.screenWidth())) / static_cast<float>(std::max(1, engine.screenHeight()));
  int h = 800;
  SDL_Rect usable;
  // A usable height of 1000 gives 850, and a 1080 by 1920 screen then gives a width of 478.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) h = std::max(320, usable.h * 85 / 100);
  *height = h;
  *width = std::max(1, static_cast<int>(static_cast<float>(h) * aspect));
}

}  // namespace

GameWindow::GameWindow(Engine& engine, WindowOptions options) : engine_(engine), input_(engine) {
  int w = options.width, h = options.height;
  // One missing size replaces both, so a width given alone is not used.
  if (w <= 0 || h <= 0) DefaultSize(engine, &w, &h);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.resizable ? Uint32{SDL_WINDOW_RESIZABLE} : 0u;
  flags |= options.hidden ? Uint32{SDL_WINDOW_HIDDEN} : Uint32{SDL_WINDOW_SHOWN};
  std::string title = options.title.empty() ? std::string(build_settings::kProductName) : options.title;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) throw SdlError::Last("The window cannot be opened");
  SDL_SetWindowMinimumSize(window_, 90, 160);
  // SDL reads this hint when a texture is created, so it has to be set before the drawer makes
  // any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 rflags = options.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  if (!renderer_ && !options.softwareRenderer) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software.");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    // The destructor does not run when the constructor throws, so the window is closed by hand.
    SDL_DestroyWindow(window_);
    throw SdlError::Last("The window has no renderer");
  }
  SDL_RendererInfo info;
  // Read back from the renderer, as the request may not be met and the software fallback does not
  // ask for it; Run paces itself when this is false.
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  drawer_ = std::make_unique<DrawListRenderer>(renderer_, std::move(options.style));
  // Typing is on only while an input field has the focus (a phone shows
  // its keyboard for it).
  SDL_StopTextInput();
  if (options.sound) {
    SdlAudioOutput::Options audio;
    audio.driver = options.audioDriver;
    audio_ = SdlAudioOutput::Open(audio);
    if (audio_) engine.Extension<AudioMixer>().SetOutput(audio_);
  }
}

GameWindow::~GameWindow() {
  if (audio_) {
    AudioMixer& mixer = engine_.Extension<AudioMixer>();
    // Detaches only this window's own output, leaving one that was set later in place.
    if (mixer.output() == audio_) mixer.SetOutput(nullptr);
    audio_.reset();
  }
  // The drawer uses the renderer and the renderer uses the window, so they go in that order.
  drawer_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

ScreenMapping GameWindow::mapping() const {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return ScreenMapping::Fit(engine_.screenWidth(), engine_.screenHeight(), w, h);
}

ScreenMapping GameWindow::pointerMapping() const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  return ScreenMapping::Fit(engine_.screenWidth(), engine_.screenHeight(), w, h);
}

double GameWindow::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a rate of 0 when it is unknown, which falls through to 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void GameWindow::PumpEvents() {
  ScreenMapping pointer = pointerMapping();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Later events in the same batch already use the new size.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) pointer = pointerMapping();
    input_.Handle(event, pointer);
  }
  bool wantsText = engine_.Extension<EventSystem>().focusedField() != nullptr;
  // SDL is called only when the focus state changes, not on each pass.
  if (wantsText != textInput_) {
    textInput_ = wantsText;
    if (wantsText) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
}

void GameWindow::Tick(bool draw) {
  PumpEvents();
  if (quitRequested() || suspended()) return;
  engine_.Frame();
  if (draw) Draw();
}

void GameWindow::Draw() {
  drawer_->Draw(DrawList::Build(), mapping());
  SDL_RenderPresent(renderer_);
}

void GameWindow::Run() {
  FramePacer pacer(refreshRate());
  while (!quitRequested()) {
    if (suspended()) {
      // With a null event SDL leaves what arrived in the queue, so PumpEvents still gets it.
      SDL_WaitEventTimeout(nullptr, 250);
      PumpEvents();
      continue;
    }
    Tick(true);
    if (!vsync_) pacer.Wait();
  }
}

void GameWindow::SavePng(const std::filesystem::path& path) const { SaveRendererPng(renderer_, path); }

}  // namespace engine::sdl
