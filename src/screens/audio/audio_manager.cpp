/*
 * Plays clips by name through a map that holds one source reference per name. A play request first
 * settles the volume from the stored settings, then either restarts the source held for that name
 * or builds one from the clip cache and records it. Stop, pause and resume go through the same map
 * and pass over names without a source, so they may run before anything has played. A clip must be
 * in the cache before its first play, otherwise the request is logged and dropped.
 */
#include "screens/audio/audio_manager.h"

#include <algorithm>

#include "foundation/utils/log_manager.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/audio/audio_constant.h"
#include "screens/bundles/content_bundle_support.h"

ENGINE_REGISTER_COMPONENT(AudioManager);

namespace {
bool Lists(const AudioManager::Names& list, const std::string& name) {
  // A null list names nothing, so a table without the list leaves its clips unlooped or at the
  // sound volume.
  return list && std::find(list->begin(), list->end(), name) != list->end();
}
}  // namespace

bool AudioManager::IsMusic(const std::string& audioName) const { return Lists(list_music, audioName); }
bool AudioManager::IsAudioLoop(const std::string& audioName) const { return Lists(list_audio_loop, audioName); }

float AudioManager::VolumeOf(const std::string& audioName) const {
  return IsMusic(audioName) ? AudioConstant::GetMusicVolume() : AudioConstant::GetSoundVolume();
}

engine::AudioSource* AudioManager::Pooled(const std::string& audioName) const {
  auto it = dicAudioPlay.find(audioName);
  // An entry whose reference has gone empty also yields null. PlayAudio then builds a new source,
  // which replaces the old entry.
  return it == dicAudioPlay.end() ? nullptr : it->second.get();
}

void AudioManager::PlayAudio(const std::string& audioName) {
  const float volume = VolumeOf(audioName);
  // The return comes before the pool is touched, so a source of this name that is already sounding
  // is neither stopped nor turned down here.
  if (volume <= 0) return;
  if (engine::AudioSource* source = Pooled(audioName)) {
    source->set_volume(volume);
    // Off and on again: the source starts over from the beginning.
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    return;
  }
  InitAudio(audioName, volume);
}

void AudioManager::InitAudio(const std::string& audioName, float volume) {
  auto clip = ContentBundleSupport::cacheAudio->find(audioName);
  if (clip == ContentBundleSupport::cacheAudio->end()) {
    LogManager::LogError("chua co sound " + audioName + " trong resource");
    return;
  }
  engine::Object* parent = parentAudio ? parentAudio.get() : gameObject();
  engine::Object* object = nullptr;
  if (templateAudio) {
    object = engine::Instantiate(templateAudio.get(), parent);
  } else {
    object = parent->CreateChild(audioName);
    // The plain object stays inactive until its clip, loop flag and volume are set, and is
    // switched on afterwards.
    object->SetActive(false);
  }
  if (!object) return;
  object->set_name(audioName);
  object->transform()->set_localPosition({0, 0, 0});
  auto* source = object->GetComponent<engine::AudioSource>();
  if (!source) source = object->AddComponent<engine::AudioSource>();
  source->loop = IsAudioLoop(audioName);
  source->set_volume(volume);
  source->clip = clip->second;
  object->SetActive(true);
  source->Play();
  // Recorded only once the source is complete: a missing clip or a failed instantiation leaves no
  // entry, and the next play tries again.
  dicAudioPlay[audioName] = source;
}

void AudioManager::StopSingleAudio(const std::string& audioName) {
  if (engine::AudioSource* source = Pooled(audioName)) {
    source->Stop();
    source->gameObject()->SetActive(false);
  }
}

void AudioManager::StopAll() {
  for (auto& [name, ref] : dicAudioPlay) {
    if (engine::AudioSource* source = ref.get()) {
      source->Stop();
      source->gameObject()->SetActive(false);
    }
  }
}

void AudioManager::PauseAll() {
  for (auto& [name, ref] : dicAudioPlay)
    if (engine::AudioSource* source = ref.get()) source->Pause();
}

void AudioManager::UnPauseAll() {
  for (auto& [name, ref] : dicAudioPlay) {
    if (engine::AudioSource* source = ref.get()) {
      // The map key is the clip name, so music and sounds each pick up their own setting.
      // UnPauseSingleAudio leaves the volume as it was.
      source->set_volume(VolumeOf(name));
      source->UnPause();
    }
  }
}

void AudioManager::PauseSingleAudio(const std::string& audioName) {
  if (engine::AudioSource* source = Pooled(audioName)) source->Pause();
}

void AudioManager::UnPauseSingleAudio(const std::string& audioName) {
  if (engine::AudioSource* source = Pooled(audioName)) source->UnPause();
}

void AudioManager::PlayButtonAudio() { PlayAudio(AudioConstant::Sound_Button); }

void AudioManager::PlaySoundBubble() { PlayAudio(AudioConstant::Bubble_Food); }

void AudioManager::PlaySoundThank(bool isMale, int indexSound) {
  const auto& list = isMale ? AudioConstant::listSoundThankMale : AudioConstant::listSoundThankGirl;
  // Tested while still signed, because -1 cast to size_t would become a huge index. With four
  // entries 0 to 3 pass, while -1 and 4 play nothing.
  if (indexSound < 0 || indexSound >= static_cast<int>(list.size())) {
    LogManager::LogError("no thank-you sound " + std::to_string(indexSound));
    return;
  }
  PlayAudio(list[static_cast<size_t>(indexSound)]);
}
