/*
 * Shows the account and audio state and turns taps into calls on the audio switches, the server
 * manager and the support mail. Login and logout are only requested here; the login and
 * data-choice events bring the popup up to date through UpdateUi. Start subscribes to those events
 * and OnDestroy must undo it.
 */
#include "screens/settings/ui_setting.h"

#include "foundation/events/event_manager.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/log_manager.h"
#include "online/api/api_login_result.h"
#include "online/api/api_server_manager.h"
#include "online/login/data_login_utils.h"
#include "platform/templates/component_registry.h"
#include "screens/settings/support_mail.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT(UISetting);

namespace {

// Switches the button's whole object on or off; a button that is not set is skipped.
void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

// Runs when the player confirms the logout. The connection is checked again because it may have
// dropped while the box was open.
void LogOutIfOnline() {
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  APIServerManager::Instance()->DoLogOut();
}

}  // namespace

void UISetting::Start() {
  UIPopup::Start();
  UpdateUi();
  EventManager::Subscribe(this, &UISetting::OnServerLoginEvent);
  EventManager::Subscribe(this, &UISetting::OnServerChooseDataEvent);
  CheckShowBtnAudio();
}

// Undoes exactly the two subscriptions of Start, so no event is delivered to a popup that is gone.
void UISetting::OnDestroy() {
  EventManager::Unsubscribe(this, &UISetting::OnServerLoginEvent);
  EventManager::Unsubscribe(this, &UISetting::OnServerChooseDataEvent);
  UIPopup::OnDestroy();
}

void UISetting::InitEvents() {
  UIPopup::InitEvents();
  engine::AddClick(btnContact, this, &UISetting::OnClickBtnContact);
  engine::AddClick(btnConnect, this, &UISetting::OnClickBtnConnect);
  engine::AddClick(btnRestore, this, &UISetting::OnClickBtnRestore);
  engine::AddClick(btnLogOut, this, &UISetting::OnClickBtnLogOut);
  engine::AddClick(btnSound, this, &UISetting::OnClickBtnSound);
  engine::AddClick(btnSoundOff, this, &UISetting::OnClickBtnSoundOff);
  engine::AddClick(btnMusic, this, &UISetting::OnClickBtnMusic);
  engine::AddClick(btnMusicOff, this, &UISetting::OnClickBtnMusicOff);
}

void UISetting::UpdateUi() {
  // One flag drives both buttons in opposite ways, so connect and logout are not offered together.
  // Any login type other than FACEBOOK counts as not connected.
  const bool social = DataLoginUtils::SyncLoginType() == DataLoginUtils::FACEBOOK;
  Show(btnConnect, !social);
  Show(btnLogOut, social);
  if (engine::Text* t = txtUserId.get()) t->text = "UserId: " + std::to_string(DataLoginUtils::SyncUserId());
}

// Switches() builds a new AudioSwitches from the four button references on each call, so nothing
// here holds the setting between taps. The flag passed by the handlers below is the wanted new
// state, not the one the tapped button stands for.
void UISetting::CheckShowBtnAudio() { Switches().ShowStored(); }
void UISetting::OnClickBtnSound() { Switches().SetSound(false); }
void UISetting::OnClickBtnSoundOff() { Switches().SetSound(true); }
void UISetting::OnClickBtnMusic() { Switches().SetMusic(false); }
void UISetting::OnClickBtnMusicOff() { Switches().SetMusic(true); }

void UISetting::OnClickBtnConnect() {
  LogManager::LogError("OnClickBtnConnect");
  if (!GameUtils::HasInternet()) {
    LogManager::LogError("no INTERNET");
    UIUtils::NoInternetConnection();
    return;
  }
  // Nothing is redrawn here; the outcome arrives later in OnServerLoginEvent.
  APIServerManager::Instance()->LoginFaceBook();
}

void UISetting::OnClickBtnLogOut() {
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  // The box's buttons are swapped: its yes button says "No".
  MessageBoxData box;
  box.title = "notice";
  box.message = "log_out_confirm";
  box.yesText = "No";
  box.noText = "Yes";
  // The logout hangs on the no callback because that button reads "Yes"; on the yes callback it
  // would log out a player who tapped "No".
  box.chooseNo = LogOutIfOnline;
  UIUtils::ShowMsgBox(box);
}

void UISetting::OnClickBtnContact() {
  SupportMail::Open(SupportMail::SettingsSubject(), SupportMail::SettingsBody(SupportMail::ReadPlayerFacts()));
}

// Every result redraws the popup, a failed one too. Only a result that is present and successful
// closes it.
void UISetting::OnServerLoginEvent(const ServerLoginEvent& e) {
  UpdateUi();
  if (e.result && e.result->IsSucessRequest()) OnHideAnimation();
}

void UISetting::OnServerChooseDataEvent(const ServerChooseDataEvent&) { UpdateUi(); }

void UISetting::OnClickBtnOutSide() {
  // A second tap during the hide animation would otherwise ask for another interstitial.
  // OnClickBtnClose has the same guard, so tapping one and then the other is covered too.
  if (isHiding()) return;
  UIPopup::OnClickBtnOutSide();
  ExternalModules::AllAdsManager::Instance()->ShowInterstitial("Setting");
}

void UISetting::OnClickBtnClose() {
  if (isHiding()) return;
  UIPopup::OnClickBtnClose();
  ExternalModules::AllAdsManager::Instance()->ShowInterstitial("Setting");
}
