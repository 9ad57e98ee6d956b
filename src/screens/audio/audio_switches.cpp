/*
 * Keeps the paired buttons, the stored volumes and the background music in step. ShowStored sets
 * the buttons from the store, while SetSound and SetMusic set them from their argument and write 1
 * or 0 back.
 */
#include "screens/audio/audio_switches.h"

#include "level/game_play_manager.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"

namespace {

void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

const char* RunningMusic() {
  GamePlay::GamePlayManager* level = GamePlay::GamePlayManager::Instance();
  // A level that exists but is not in game still counts as the map.
  return level && level->IsInGame() ? AudioConstant::Bg_Gameplay : AudioConstant::Bg_Map;
}

}  // namespace

void AudioSwitches::ShowStored() const {
  const bool soundOn = AudioConstant::GetSoundVolume() > 0;
  const bool musicOn = AudioConstant::GetMusicVolume() > 0;
  Show(sound, soundOn);
  Show(soundOff, !soundOn);
  Show(music, musicOn);
  Show(musicOff, !musicOn);
}

void AudioSwitches::SetSound(bool on) const {
  Show(sound, on);
  Show(soundOff, !on);
  AudioConstant::SetSoundVolume(on ? 1 : 0);
}

void AudioSwitches::SetMusic(bool on) const {
  Show(music, on);
  Show(musicOff, !on);
  // Stored before PlayAudio runs, since that reads the volume back and plays nothing while it is
  // 0.
  AudioConstant::SetMusicVolume(on ? 1 : 0);
  if (on)
    AudioManager::Instance()->PlayAudio(RunningMusic());
  else
    AudioManager::Instance()->StopSingleAudio(RunningMusic());
}
