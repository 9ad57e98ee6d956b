/*
 * Checks how the audio manager creates, reuses, pauses and stops one source per clip name. Clips
 * are put straight into the shared bundle cache, and playing a name looks the clip up there and
 * keeps its source in dicAudioPlay. The music and loop lists decide which volume a name follows
 * and whether its source repeats. Volumes live in the preferences, and RunFor advances time so
 * that playback positions can be compared.
 */
#include "screens/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "foundation/data/preferences_manager.h"
#include "screens/audio/audio_constant.h"
#include "screens/bundles/content_bundle_support.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioSourceState;

class AudioManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Each clip lasts one second, which the RunFor times in the tests rely on. Bg_Map alone is
    // listed as music and as looping, so the other names act as one-shot sounds.
    for (const char* name : {"Bg_Map", "Bubble_Food", "Sound_Button", "Girl_Thank", "Open_Popup"}) AddClip(name, 1.0);
    audio()->list_music = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Bg_Map"});
    audio()->list_audio_loop = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Bg_Map"});
  }
  static void AddClip(const std::string& name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = seconds;
    // Stored under its own name, the key the manager looks up; adding the same name again replaces
    // the clip.
    ContentBundleSupport::cacheAudio.get()[name] = clip;
  }
  AudioManager* audio() { return AudioManager::Instance(); }
  engine::AudioSource* Source(const std::string& name) {
    auto it = audio()->dicAudioPlay.find(name);
    // The map keeps ownership and the caller gets a plain pointer, or null when the name has no
    // source.
    return it == audio()->dicAudioPlay.end() ? nullptr : it->second.get();
  }
};

TEST_F(AudioManagerTest, VolumesAreClampedAndDefaultToOne) {
  EXPECT_FLOAT_EQ(AudioConstant::GetSoundVolume(), 1);
  EXPECT_FLOAT_EQ(AudioConstant::GetMusicVolume(), 1);
  AudioConstant::SetSoundVolume(1.5f);
  AudioConstant::SetMusicVolume(-2);
  // Reading the preference directly shows that the stored number is already clamped: 1.5 became 1
  // and -2 became 0.
  EXPECT_FLOAT_EQ(PreferencesManager::GetFloat("KeySound"), 1);
  EXPECT_FLOAT_EQ(PreferencesManager::GetFloat("KeyMusic"), 0);
  AudioConstant::SetSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioConstant::GetSoundVolume(), 0.25f);
}

TEST_F(AudioManagerTest, MusicAtVolumeZeroMakesNoSource) {
  AudioConstant::SetMusicVolume(0);
  audio()->PlayAudio("Bg_Map");
  EXPECT_TRUE(audio()->dicAudioPlay.empty());
  audio()->PlayAudio("Sound_Button");
  EXPECT_TRUE(Source("Sound_Button")->isPlaying()) << "sounds keep their own volume";

  AudioConstant::SetMusicVolume(1);
  audio()->PlayAudio("Bg_Map");
  RunFor(0.5);
  AudioConstant::SetMusicVolume(0);
  // Volume zero stops a new music source from being made, but it must not disturb one that is
  // already playing: its time stays near 0.5 and its volume at 1.
  audio()->PlayAudio("Bg_Map");
  EXPECT_NEAR(Source("Bg_Map")->time(), 0.5, 0.02) << "a playing source keeps playing unchanged";
  EXPECT_FLOAT_EQ(Source("Bg_Map")->volume(), 1);
}

TEST_F(AudioManagerTest, SameNameTwiceRestartsOneSource) {
  audio()->PlaySoundBubble();
  engine::AudioSource* first = Source("Bubble_Food");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->loop);
  RunFor(0.5);
  audio()->PlaySoundBubble();
  EXPECT_EQ(audio()->dicAudioPlay.size(), 1u);
  // The same pointer proves that the source was reused and not replaced by another under the same
  // key.
  EXPECT_EQ(Source("Bubble_Food"), first);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_DOUBLE_EQ(first->time(), 0) << "cut and started over";
  // Longer than the one-second clip, so the sound ends by itself. The finished source must still
  // be playable again.
  RunFor(1.5);
  EXPECT_EQ(first->state(), AudioSourceState::Stopped) << "finished";
  audio()->PlaySoundBubble();
  EXPECT_TRUE(first->isPlaying());
}

TEST_F(AudioManagerTest, StopAllThenLoopingMusicPlaysFromTheStart) {
  audio()->PlayAudio("Bg_Map");
  engine::AudioSource* music = Source("Bg_Map");
  EXPECT_TRUE(music->loop);
  // Past the clip's one second, so a source that did not loop would have stopped by now.
  RunFor(1.4);
  EXPECT_TRUE(music->isPlaying()) << "it loops";
  audio()->StopAll();
  EXPECT_EQ(music->state(), AudioSourceState::Stopped);
  // Stopping also deactivates the source's object, so the next play has to activate it again
  // before it can sound.
  EXPECT_FALSE(music->gameObject()->activeSelf());
  audio()->PlayAudio("Bg_Map");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_DOUBLE_EQ(music->time(), 0);
  audio()->StopSingleAudio("Bg_Map");
  EXPECT_FALSE(music->gameObject()->activeSelf());
  // A name without a source must be ignored quietly.
  audio()->StopSingleAudio("never_played");
}

TEST_F(AudioManagerTest, UnPauseAllResumesOnlyPausedSourcesAtTheCurrentVolume) {
  audio()->PlayAudio("Bg_Map");
  audio()->PlayAudio("Sound_Button");
  audio()->PlayAudio("Open_Popup");
  // Stopped before the pause, so that resuming has to tell a stopped source from a paused one.
  audio()->StopSingleAudio("Open_Popup");
  audio()->PauseAll();
  EXPECT_EQ(Source("Bg_Map")->state(), AudioSourceState::Paused);
  // The volumes change while the sources are paused, and resuming must apply the new values. A
  // sound at volume zero still resumes, whereas new music at zero is never started.
  AudioConstant::SetSoundVolume(0);
  AudioConstant::SetMusicVolume(0.5f);
  audio()->UnPauseAll();
  EXPECT_TRUE(Source("Bg_Map")->isPlaying());
  EXPECT_FLOAT_EQ(Source("Bg_Map")->volume(), 0.5f);
  EXPECT_TRUE(Source("Sound_Button")->isPlaying()) << "resumed at volume 0";
  EXPECT_FLOAT_EQ(Source("Sound_Button")->volume(), 0);
  EXPECT_EQ(Source("Open_Popup")->state(), AudioSourceState::Stopped) << "a stopped source stays stopped";

  audio()->PauseSingleAudio("Bg_Map");
  EXPECT_EQ(Source("Bg_Map")->state(), AudioSourceState::Paused);
  audio()->UnPauseSingleAudio("Bg_Map");
  EXPECT_TRUE(Source("Bg_Map")->isPlaying());
}

TEST_F(AudioManagerTest, MissingClipLogsAndTheNextPlayLooksAgain) {
  audio()->PlayAudio("Game_Win");
  EXPECT_TRUE(audio()->dicAudioPlay.empty());
  audio()->PlayAudio("Game_Win");
  // Two failed plays give two messages, so a miss is not remembered. That is why the clip added
  // next is found.
  EXPECT_EQ(log().Errors(), std::vector<std::string>(2, "chua co sound Game_Win trong resource"));
  AddClip("Game_Win", 0.5);
  audio()->PlayAudio("Game_Win");
  ASSERT_TRUE(Source("Game_Win"));
  EXPECT_TRUE(Source("Game_Win")->isPlaying());
}

TEST_F(AudioManagerTest, LoopFlagIsFixedWhenTheSourceIsMade) {
  audio()->PlayAudio("Open_Popup");
  audio()->list_audio_loop->push_back("Open_Popup");
  // The existing source is reused with the flag it got when it was made, so joining the loop list
  // later has no effect on it.
  audio()->PlayAudio("Open_Popup");
  EXPECT_FALSE(Source("Open_Popup")->loop);
  // Null lists must behave like empty ones: nothing counts as music, and a new source is made
  // without looping.
  audio()->list_music = nullptr;  // an audio table without the list
  audio()->list_audio_loop = nullptr;
  EXPECT_FALSE(audio()->IsMusic("Bg_Map"));
  audio()->PlayAudio("Bg_Map");
  EXPECT_FALSE(Source("Bg_Map")->loop);
}

TEST_F(AudioManagerTest, ThankYouVoices) {
  audio()->PlaySoundThank(false, 2);
  EXPECT_TRUE(Source("Girl_Thank"));
  // This call asks for a clip that SetUp did not add, so it logs one error and makes no source.
  // The count stays at 1 from the first voice.
  audio()->PlaySoundThank(true, 4);
  EXPECT_EQ(audio()->dicAudioPlay.size(), 1u);
  EXPECT_EQ(log().Errors().size(), 1u);
  audio()->PlayButtonAudio();
  EXPECT_TRUE(Source("Sound_Button"));
}

// Before the start scene sets them, sources are plain objects under the
// player; once it has, they are copies of its template under its parent.
TEST_F(AudioManagerTest, SourcesFromTheSceneTemplateOrPlainOnes) {
  audio()->PlayAudio("Sound_Button");
  engine::AudioSource* plain = Source("Sound_Button");
  EXPECT_EQ(plain->gameObject()->parent(), audio()->gameObject());
  EXPECT_EQ(plain->gameObject()->name(), "Sound_Button");

  engine::Object* parent = audio()->gameObject()->CreateChild("Sounds");
  parent->transform()->set_localPosition({5, 5, 0});
  engine::Object* prototype = audio()->gameObject()->CreateChild("AudioTemplate");
  prototype->SetActive(false);
  // The template and the parent both have offsets, so a copy at local (0, 0, 0) shows that its
  // position was reset and not inherited from the template.
  prototype->transform()->set_localPosition({3, 4, 0});
  prototype->AddComponent<engine::AudioSource>();
  audio()->templateAudio = prototype;
  audio()->parentAudio = parent;
  // A name not played before is needed here, since Sound_Button would reuse its plain source. The
  // copy must also be activated, because the template is inactive.
  audio()->PlayAudio("Open_Popup");
  engine::AudioSource* copy = Source("Open_Popup");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->gameObject()->parent(), parent);
  EXPECT_EQ(copy->gameObject()->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(copy->isPlaying());
  EXPECT_FALSE(prototype->GetComponent<engine::AudioSource>()->isPlaying());
}

}  // namespace
