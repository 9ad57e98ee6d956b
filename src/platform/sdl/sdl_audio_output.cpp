/*
 * Passes sound between two sides through a queue: Write pushes mixed frames in, and SDL_mixer
 * calls Fill from its audio thread to pull them out, with the mutex held around each access. Open
 * starts the subsystem, then the device, then the hook, and the destructor undoes them in reverse.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/log.h"

namespace engine::sdl {

namespace {
// SDL_mixer has one device and one music hook: one output at a time.
SdlAudioOutput* gOpen = nullptr;
}  // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open(Options options) {
  if (gOpen) {
    Log::Warning("The sound device is in use by another output already.");
    return nullptr;
  }
  // SDL picks the driver when the subsystem starts, so the hint comes first; its override priority
  // beats the environment variable.
  if (!options.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No sound (") + SDL_GetError() + "): the game runs silent.");
    return nullptr;
  }
  // No changes allowed: the device plays this format, SDL converts for it.
  if (Mix_OpenAudioDevice(options.sampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Info(std::string("No sound device (") + Mix_GetError() + "): the game runs silent.");
    // No output exists yet whose destructor would stop the subsystem, so it is stopped here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::shared_ptr<SdlAudioOutput> output(new SdlAudioOutput(options.sampleRate));
  gOpen = output.get();
  Mix_HookMusic(&SdlAudioOutput::Fill, output.get());
  return output;
}

// At 44100 Hz the queue gets the limits 2205 and 11025 frames.
SdlAudioOutput::SdlAudioOutput(int sampleRate)
    : sampleRate_(sampleRate), queue_(static_cast<size_t>(sampleRate) / 20, static_cast<size_t>(sampleRate) / 4) {}

SdlAudioOutput::~SdlAudioOutput() {
  Mix_HookMusic(nullptr, nullptr);  // under the device's lock: no fill is under way after it
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Cleared last, so Open turns new outputs away until the device is closed.
  gOpen = nullptr;
}

void SdlAudioOutput::Write(std::span<const float> stereoFrames) {
  std::lock_guard lock(mutex_);
  queue_.Push(stereoFrames);
}

size_t SdlAudioOutput::queuedFrames() const {
  std::lock_guard lock(mutex_);
  return queue_.queuedFrames();
}

uint64_t SdlAudioOutput::playedFrames() const {
  std::lock_guard lock(mutex_);
  return queue_.playedFrames();
}

void SdlAudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  std::lock_guard lock(output->mutex_);
  // SDL counts bytes, the span counts floats: 8192 bytes are 2048 floats, or 1024 stereo frames.
  output->queue_.Pull(std::span<float>(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
}

}  // namespace engine::sdl
