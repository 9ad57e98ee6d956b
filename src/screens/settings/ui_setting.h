#pragma once

#include "foundation/events/app_events.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/audio/audio_switches.h"
#include "screens/popups/ui_popup.h"

// The settings popup, opened by the settings buttons of the top bar and the
// map: sound and music switches, social account link or logout, the server
// user id and a mail to support. It reads everything it shows afresh and
// keeps no state; a social login that succeeds while it is open closes it.
class UISetting : public UIPopup {
 public:
  engine::Ref<engine::Button> btnSound;  // shown while sound is on; a tap turns it off
  engine::Ref<engine::Button> btnSoundOff;
  engine::Ref<engine::Button> btnMusic;
  engine::Ref<engine::Button> btnMusicOff;
  engine::Ref<engine::Button> btnConnect;  // shown unless logged in with the social account
  engine::Ref<engine::Button> btnLogOut;
  engine::Ref<engine::Button> btnContact;
  engine::Ref<engine::Button> btnRestore;  // has no action
  engine::Ref<engine::Text> txtUserId;

  JSON_FIELDS_BEGIN(UISetting)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnSound)
  JSON_FIELD(btnSoundOff)
  JSON_FIELD(btnMusic)
  JSON_FIELD(btnMusicOff)
  JSON_FIELD(btnConnect)
  JSON_FIELD(btnLogOut)
  JSON_FIELD(btnContact)
  JSON_FIELD(btnRestore)
  JSON_FIELD(txtUserId)
  JSON_FIELDS_END

  void UpdateUi();
  void CheckShowBtnAudio();
  void OnClickBtnSound();
  void OnClickBtnSoundOff();
  void OnClickBtnMusic();
  void OnClickBtnMusicOff();
  void OnClickBtnConnect();
  // Asks first; its "Yes" (the box's no button) logs out when online.
  void OnClickBtnLogOut();
  void OnClickBtnContact();
  void OnClickBtnRestore() {}
  void OnServerLoginEvent(const ServerLoginEvent& e);
  void OnServerChooseDataEvent(const ServerChooseDataEvent& e);
  // Both close with the hide animation, then ask for the "Setting" interstitial.
  void OnClickBtnOutSide() override;
  void OnClickBtnClose() override;

 protected:
  void Start() override;
  void OnDestroy() override;
  void InitEvents() override;

 private:
  AudioSwitches Switches() const { return {btnSound, btnSoundOff, btnMusic, btnMusicOff}; }
};
