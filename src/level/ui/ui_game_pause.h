#pragma once

#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "screens/audio/audio_switches.h"
#include "screens/popups/ui_popup.h"

namespace GamePlay {

// The pause popup of a running level: continue (also its close button and
// the backdrop), quit (through the quit confirmation), and the sound and
// music switches. Opening it asks for the "Pause" interstitial.
class UIGamePause : public UIPopup {
 public:
  engine::Ref<engine::Button> btnQuit;
  engine::Ref<engine::Button> btnContinue;
  engine::Ref<engine::Button> btnSound;  // shown while sound is on; a tap turns it off
  engine::Ref<engine::Button> btnSoundOff;
  engine::Ref<engine::Button> btnMusic;
  engine::Ref<engine::Button> btnMusicOff;

  JSON_FIELDS_BEGIN(UIGamePause)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnQuit)
  JSON_FIELD(btnContinue)
  JSON_FIELD(btnSound)
  JSON_FIELD(btnSoundOff)
  JSON_FIELD(btnMusic)
  JSON_FIELD(btnMusicOff)
  JSON_FIELDS_END

  void InitUI();
  void CheckShowBtnAudio();
  // Continue and quit act once: a second tap while the popup leaves does nothing.
  void OnClickBtnContinue();
  void OnClickBtnQuit();
  void OnClickBtnSound();
  void OnClickBtnSoundOff();
  void OnClickBtnMusic();
  void OnClickBtnMusicOff();
  void OnClickBtnOutSide() override { OnClickBtnContinue(); }
  void OnClickBtnClose() override { OnClickBtnContinue(); }

 protected:
  void OnEnable() override { InitUI(); }
  void InitEvents() override;

 private:
  void SetSound(bool on);
  void SetMusic(bool on);
  AudioSwitches Switches() const;
};

}  // namespace GamePlay
