#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/audio/audio_source.h"
#include "platform/json/record.h"

// The one sound player of the run: one pooled source per clip name, made at
// the first play of the name and reused for the run, at the music volume for
// the names the audio table lists as music and the sound volume otherwise.
// Clips come from the archive loader's clip cache. Every load of the audio
// table replaces both lists with the table's own (none when its file has no
// such list); until then both are empty.
//
// The start scene sets the audio template and the sources' parent. The
// player may be reached before that scene exists: it then makes plain
// sources under its own object.
class AudioManager : public SingletonPersistent<AudioManager> {
 public:
  using Names = std::shared_ptr<std::vector<std::string>>;

  Names list_audio_loop = std::make_shared<std::vector<std::string>>();  // clip names that loop
  Names list_music = std::make_shared<std::vector<std::string>>();       // clip names at the music volume
  // An object carrying one audio source that starts when switched on.
  engine::Ref<engine::Object> templateAudio;
  std::map<std::string, engine::Ref<engine::AudioSource>> dicAudioPlay;
  engine::Ref<engine::Object> parentAudio;

  // Plays a clip from its start (nothing at volume 0, not even for a new name).
  void PlayAudio(const std::string& audioName);
  void StopSingleAudio(const std::string& audioName);
  void StopAll();
  void PauseAll();
  // Sets every source's volume from the settings again and resumes the paused ones.
  void UnPauseAll();
  void PauseSingleAudio(const std::string& audioName);
  void UnPauseSingleAudio(const std::string& audioName);
  bool IsMusic(const std::string& audioName) const;
  bool IsAudioLoop(const std::string& audioName) const;

  void PlayButtonAudio();
  void PlaySoundBubble();
  // Entry indexSound (0 to 3) of the male or female thank-you voices.
  void PlaySoundThank(bool isMale, int indexSound);

  JSON_FIELDS_BEGIN(AudioManager)
  JSON_FIELD(templateAudio)
  JSON_FIELD(parentAudio)
  JSON_FIELDS_END

 private:
  void InitAudio(const std::string& audioName, float volume);
  float VolumeOf(const std::string& audioName) const;
  engine::AudioSource* Pooled(const std::string& audioName) const;
};
