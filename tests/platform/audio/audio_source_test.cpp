/*
 * Drives AudioSource through play, pause, stop and switching on and off while the engine clock
 * runs, then checks what the mixer writes to a memory output. State and time tests use clips with
 * a length but no samples, while the mixer test uses clips of one constant level, so the expected
 * sums can be worked out by hand. Objects are set up switched off, since switching one on starts
 * its source.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/templates/component_registry.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioSourceState;

// Level 0 gives a clip with a length and no samples. Any other level gives mono samples, 0.25 s at
// 8000 making 2000. Rounding keeps a product just below a whole number from losing a sample.
std::shared_ptr<engine::AudioClip> Clip(double seconds, int16_t level = 0, int frequency = 8000) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "clip";
  clip->length = seconds;
  if (level != 0) {
    clip->frequency = frequency;
    clip->channels = 1;
    clip->samples.assign(static_cast<size_t>(std::lround(seconds * frequency)), level);
  }
  return clip;
}

class AudioSourceTest : public testing_support::EngineTest {
 protected:
  // A source that starts when its object is switched on, as templates carry it.
  engine::AudioSource* Source(std::shared_ptr<engine::AudioClip> clip, bool loop = false) {
    // Switched off first, so that the clip and loop flag are in place before the source can start.
    engine::Object* o = eng().CreateObject("Sound");
    o->SetActive(false);
    auto* s = o->AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthThenStops) {
  auto* s = Source(Clip(0.5));
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "switching on starts it";
  RunFor(0.3);
  EXPECT_TRUE(s->isPlaying());
  // Time moves in whole frames, so the checks leave a little room.
  EXPECT_NEAR(s->time(), 0.3, 0.02);
  RunFor(0.3);
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
  EXPECT_TRUE(s->gameObject()->activeSelf()) << "a finished clip leaves its object on";
  EXPECT_EQ(engine::AudioMixer::Current().playingCount(), 0u);
}

TEST_F(AudioSourceTest, LoopWrapsAround) {
  auto* s = Source(Clip(0.5), true);
  s->gameObject()->SetActive(true);
  RunFor(1.2);
  EXPECT_TRUE(s->isPlaying());
  // 1.2 s is two full passes of 0.5 s and 0.2 s of the third.
  EXPECT_NEAR(s->time(), 0.2, 0.02);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndUnPauseGoesOn) {
  auto* s = Source(Clip(2));
  s->gameObject()->SetActive(true);
  RunFor(0.5);
  s->Pause();
  const double at = s->time();
  RunFor(1);
  EXPECT_EQ(s->state(), AudioSourceState::Paused);
  // Compared exactly, as a paused source must not move at all.
  EXPECT_DOUBLE_EQ(s->time(), at);
  s->UnPause();
  RunFor(0.5);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), at + 0.5, 0.02);
  s->Stop();
  s->UnPause();
  EXPECT_EQ(s->state(), AudioSourceState::Stopped) << "only a paused source resumes";
  s->Pause();
  EXPECT_EQ(s->state(), AudioSourceState::Stopped) << "only a playing source pauses";
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndOnAgainRestarts) {
  auto* s = Source(Clip(2));
  s->gameObject()->SetActive(true);
  RunFor(0.5);
  s->gameObject()->SetActive(false);
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // No frame has run since the restart, so the time is exactly zero.
  EXPECT_DOUBLE_EQ(s->time(), 0);
  s->Play();
  EXPECT_DOUBLE_EQ(s->time(), 0) << "Play starts over";
}

TEST_F(AudioSourceTest, PlayOnASourceThatIsOffWarnsAndStaysStopped) {
  auto* s = Source(Clip(1));
  s->Play();
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
  EXPECT_TRUE(log().Contains("Can not play a disabled audio source"));
  s->gameObject()->SetActive(true);
  s->clip = nullptr;
  // Switching the object on has already started the source, so it is stopped before Play is tried
  // without a clip.
  s->Stop();
  s->Play();
  EXPECT_EQ(s->state(), AudioSourceState::Stopped) << "nothing plays without a clip";
}

TEST_F(AudioSourceTest, MixerWritesTheSourcesAtTheirVolumes) {
  auto output = std::make_shared<engine::MemoryAudioOutput>(8000);
  engine::AudioMixer::Current().SetOutput(output);
  // 16384 of 32768 is 0.5, and at volume 0.5 it adds 0.25 to the mix. The loop adds 8192 / 32768 =
  // 0.25 at its clamped volume of 1.
  auto* a = Source(Clip(0.25, 16384));  // half of full scale
  a->set_volume(0.5f);
  auto* b = Source(Clip(1, 8192), true);
  b->set_volume(2.0f);
  EXPECT_FLOAT_EQ(b->volume(), 1.0f) << "volume is clamped";
  a->gameObject()->SetActive(true);
  b->gameObject()->SetActive(true);
  RunFor(0.5);
  const std::vector<float> samples = output->samples();
  // Samples are interleaved in pairs, so half their number is the count of frames: about 4000,
  // give or take one engine frame of 8000 / 60.
  ASSERT_NEAR(samples.size() / 2.0, 0.5 * 8000, 8000 / 60.0 + 1) << "frames follow the clock";
  // Early on both sound: 0.25 + 0.25; after the one-shot ended only the loop.
  EXPECT_NEAR(samples[2 * 400], 0.5f, 1e-3);
  // Frame 400 is at 0.05 s, while both sources sound. The even index is one channel and the odd
  // index the other.
  EXPECT_NEAR(samples[2 * 400 + 1], 0.5f, 1e-3) << "mono goes to both channels";
  // The last frame is near 0.5 s, well after the 0.25 s one-shot ended.
  EXPECT_NEAR(samples[samples.size() - 2], 0.25f, 1e-3);
  a->Play();
  b->Pause();
  // Drops the earlier sound, so index 200 is frame 100 of the new stretch. There the restarted
  // one-shot gives 0.25; with the loop it would be 0.5.
  output->Clear();
  RunFor(0.1);
  EXPECT_NEAR(output->samples()[200], 0.25f, 1e-3) << "a paused source is silent";
}

TEST_F(AudioSourceTest, TemplatesCanCarryIt) {
  const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find("AudioSource");
  ASSERT_TRUE(type);
  EXPECT_EQ(type->fieldNames, (std::vector<std::string>{"loop", "playOnAwake", "volume"}));
}

}  // namespace
