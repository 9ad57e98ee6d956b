#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sdl_audio_output.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowOptions {
  std::string title;  // empty: the product name
  // Zero: fitted to the display, in the proportions of the engine's screen.
  int width = 0;
  int height = 0;
  bool resizable = true;
  bool hidden = false;
  bool vsync = true;
  // SDL's software renderer instead of the graphics card's.
  bool softwareRenderer = false;
  // The engine's sound on the sound device (none there: silent).
  bool sound = true;
  std::string audioDriver;  // empty: SDL's choice
  RenderStyle style;
};

// The desktop (or phone) window of a game run: it shows the engine's screen
// scaled to fit (portrait, letterboxed in any window shape), feeds the
// window's input and notices to the engine, and runs the frame loop at the
// display's rate on the engine's own clock, and plays the engine's sound.
// Needs a live SdlRuntime with video.
class GameWindow {
 public:
  GameWindow(Engine& engine, WindowOptions options = {});  // raises SdlError
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Hands the window's pending events to the engine.
  void PumpEvents();
  // One pass of the loop: events, then (unless minimised) one engine frame
  // and, when asked, the drawing of it.
  void Tick(bool draw = true);
  // Draws the engine's draw list and shows it.
  void Draw();
  // Runs until the window is closed: at the display's rate (vertical sync,
  // else paced on the steady clock), idle while minimised.
  void Run();

  bool quitRequested() const { return input_.quitRequested(); }
  bool suspended() const { return input_.suspended(); }
  // The engine's screen in the renderer's pixels, and in the window
  // coordinates of mouse events (they differ on high-density displays).
  ScreenMapping mapping() const;
  ScreenMapping pointerMapping() const;
  double refreshRate() const;
  bool vsyncActive() const { return vsync_; }
  // What the window shows now, as a PNG file; raises SdlError.
  void SavePng(const std::filesystem::path& path) const;

  // The sound output, while there is one.
  const std::shared_ptr<SdlAudioOutput>& audio() const { return audio_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawListRenderer> drawer_;
  InputTranslator input_;
  std::shared_ptr<SdlAudioOutput> audio_;
  bool vsync_ = false;
  bool textInput_ = false;
};

}  // namespace engine::sdl
