/*
 * Handles the pause popup's buttons. Continue unpauses the level, hides the popup and fires the
 * continue event, while quit hides it and hands over to the lose-heart popup. The sound and music
 * buttons go through one AudioSwitches helper, which is also used to show the stored state on
 * opening.
 */
#include "level/ui/ui_game_pause.h"

#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT_AS("UIGamePause", GamePlay::UIGamePause);

namespace GamePlay {

void UIGamePause::InitEvents() {
  engine::AddClick(btnContinue, this, &UIGamePause::OnClickBtnContinue);
  engine::AddClick(btnQuit, this, &UIGamePause::OnClickBtnQuit);
  engine::AddClick(btnSound, this, &UIGamePause::OnClickBtnSound);
  engine::AddClick(btnSoundOff, this, &UIGamePause::OnClickBtnSoundOff);
  engine::AddClick(btnMusic, this, &UIGamePause::OnClickBtnMusic);
  engine::AddClick(btnMusicOff, this, &UIGamePause::OnClickBtnMusicOff);
}

void UIGamePause::InitUI() {
  // The switches are set from the stored state first, so they are right before the ad is
  // requested.
  CheckShowBtnAudio();
  ExternalModules::AllAdsManager::Instance()->ShowInterstitial("Pause");
}

void UIGamePause::CheckShowBtnAudio() { Switches().ShowStored(); }

void UIGamePause::OnClickBtnContinue() {
  // Continue can arrive from its button, the close button or the backdrop; once the popup is
  // hiding, further taps must not fire the event again.
  if (isHiding()) return;
  if (GamePlayManager* level = GamePlayManager::Instance()) level->UnPause();
  OnHideAnimation();
  EventManager::Fire(GamePauseContinueEvent{});
}

void UIGamePause::OnClickBtnQuit() {
  if (isHiding()) return;
  OnHideAnimation();
  // The level is not unpaused on this path; the decision passes to the popup opened here.
  PopupManager::Instance()->OpenPopup(UIConstants::UILoseHeart);
  EventManager::Fire(GamePauseQuitEvent{});
}

// Each button shows the present state, so its tap asks for the opposite: the "on" button passes
// false, the "off" button true.
void UIGamePause::OnClickBtnSound() { SetSound(false); }
void UIGamePause::OnClickBtnSoundOff() { SetSound(true); }
void UIGamePause::OnClickBtnMusic() { SetMusic(false); }
void UIGamePause::OnClickBtnMusicOff() { SetMusic(true); }

void UIGamePause::SetSound(bool on) { Switches().SetSound(on); }
void UIGamePause::SetMusic(bool on) { Switches().SetMusic(on); }

// Built anew for each call from the four button references, so the popup keeps no audio state of
// its own.
AudioSwitches UIGamePause::Switches() const { return {btnSound, btnSoundOff, btnMusic, btnMusicOff}; }

}  // namespace GamePlay
