#include "level/ui/ui_game_pause.h"

#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT_AS("UIGamePause", GamePlay::UIGamePause);

namespace GamePlay {

namespace {

void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

const char* RunningMusic() {
  GamePlayManager* level = GamePlayManager::Instance();
  return level && level->IsInGame() ? AudioConstant::Bg_Gameplay : AudioConstant::Bg_Map;
}

}  // namespace

void UIGamePause::InitEvents() {
  auto bind = [this](const engine::Ref<engine::Button>& button, void (UIGamePause::*method)()) {
    if (engine::Button* b = button.get()) b->onClick.AddListener(engine::Action<>(this, method));
  };
  bind(btnContinue, &UIGamePause::OnClickBtnContinue);
  bind(btnQuit, &UIGamePause::OnClickBtnQuit);
  bind(btnSound, &UIGamePause::OnClickBtnSound);
  bind(btnSoundOff, &UIGamePause::OnClickBtnSoundOff);
  bind(btnMusic, &UIGamePause::OnClickBtnMusic);
  bind(btnMusicOff, &UIGamePause::OnClickBtnMusicOff);
}

void UIGamePause::InitUI() {
  CheckShowBtnAudio();
  ExternalModules::AllAdsManager::Instance()->ShowInterstitial("Pause");
}

void UIGamePause::CheckShowBtnAudio() {
  const bool sound = AudioConstant::GetSoundVolume() > 0;
  const bool music = AudioConstant::GetMusicVolume() > 0;
  Show(btnSound, sound);
  Show(btnSoundOff, !sound);
  Show(btnMusic, music);
  Show(btnMusicOff, !music);
}

void UIGamePause::OnClickBtnContinue() {
  if (isHiding()) return;
  if (GamePlayManager* level = GamePlayManager::Instance()) level->UnPause();
  OnHideAnimation();
  EventManager::Fire(GamePauseContinueEvent{});
}

void UIGamePause::OnClickBtnQuit() {
  if (isHiding()) return;
  OnHideAnimation();
  PopupManager::Instance()->OpenPopup(UIConstants::UILoseHeart);
  EventManager::Fire(GamePauseQuitEvent{});
}

void UIGamePause::OnClickBtnSound() { SetSound(false); }
void UIGamePause::OnClickBtnSoundOff() { SetSound(true); }
void UIGamePause::OnClickBtnMusic() { SetMusic(false); }
void UIGamePause::OnClickBtnMusicOff() { SetMusic(true); }

void UIGamePause::SetSound(bool on) {
  Show(btnSound, on);
  Show(btnSoundOff, !on);
  AudioConstant::SetSoundVolume(on ? 1 : 0);
}

void UIGamePause::SetMusic(bool on) {
  Show(btnMusic, on);
  Show(btnMusicOff, !on);
  AudioConstant::SetMusicVolume(on ? 1 : 0);
  if (on)
    AudioManager::Instance()->PlayAudio(RunningMusic());
  else
    AudioManager::Instance()->StopSingleAudio(RunningMusic());
}

}  // namespace GamePlay
