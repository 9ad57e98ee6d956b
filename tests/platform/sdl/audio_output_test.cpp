#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/sdl/game_window.h"
#include "sdl_fixture.h"
#include "support/temp_dir.h"

namespace {

class AudioOutputTest : public sdl_test::SdlTest {
 protected:
  std::unique_ptr<engine::sdl::GameWindow> OpenWindow(const std::string& audioDriver) {
    engine::sdl::WindowOptions options;
    options.width = 90;
    options.height = 160;
    options.hidden = true;
    options.vsync = false;
    options.softwareRenderer = true;
    options.audioDriver = audioDriver;
    return std::make_unique<engine::sdl::GameWindow>(eng(), options);
  }
};

TEST_F(AudioOutputTest, TheEnginesSoundReachesTheDeviceAtTheSourcesVolumes) {
  // SDL's disk driver: a sound device that writes what it plays to a file,
  // in real time.
  testing_support::TempDir dir;
  const auto file = dir.path() / "device.raw";
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  auto window = OpenWindow("disk");
  ASSERT_NE(window->audio(), nullptr);
  EXPECT_EQ(engine::AudioMixer::Current().output(), window->audio());

  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "tone";
  clip->frequency = 44100;
  clip->channels = 1;
  clip->samples.assign(44100, 16384);  // half of full scale for a second
  clip->length = 1;
  auto* source = engine::NewObject("Sound")->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->set_volume(0.5f);
  source->Play();

  // The loop at 60 frames a second, on the virtual clock and in real time,
  // until the device has played a tenth of a second (bounded).
  for (int i = 0; i < 600 && window->audio()->playedFrames() < 4410; ++i) {
    driver().clock().Advance(1.0 / 60);
    window->Tick(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  uint64_t played = window->audio()->playedFrames();
  window.reset();  // closes the device, and so the file
  unsetenv("SDL_DISKAUDIOFILE");
  EXPECT_EQ(engine::AudioMixer::Current().output(), nullptr) << "the window takes its output along";
  ASSERT_GE(played, 4410u);

  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(bytes.size(), played * 2 * sizeof(float));
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  size_t sounding = 0;
  for (float v : samples) {
    if (v == 0) continue;  // before playing started
    ++sounding;
    ASSERT_NEAR(v, 0.25f, 1e-3) << "half a half-scale tone, on both channels";
  }
  EXPECT_EQ(sounding, played * 2) << "every frame played is the engine's";
}

TEST_F(AudioOutputTest, NoSoundDeviceIsNoError) {
  auto window = OpenWindow("no-such-driver");
  EXPECT_EQ(window->audio(), nullptr);
  EXPECT_EQ(engine::AudioMixer::Current().output(), nullptr);
  EXPECT_EQ(log().Count("the game runs silent"), 1);
  EXPECT_TRUE(log().Errors().empty());
  // The game goes on, and its sources play on without a device.
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "silent";
  clip->length = 1;
  auto* source = engine::NewObject("Sound")->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->Play();
  driver().clock().Advance(0.25);
  window->Tick();
  EXPECT_NEAR(source->time(), 0.25, 1e-6);
}

}  // namespace
