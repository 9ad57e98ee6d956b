// The settings popup: the audio switches, the account buttons and the
// server events, and the support mail.

#include "screens/settings/ui_setting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../popups/popup_test_support.h"
#include "build/game_settings.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "online/api/api_login_result.h"
#include "online/login/data_login_utils.h"
#include "platform/net/url_form.h"
#include "screens/audio/audio_constant.h"
#include "screens/popups/ui_constants.h"
#include "screens/settings/support_mail.h"

namespace ui_setting_test {

using popup_test::PopupTest;

// Runs the popup on the fixture's fakes: sign-ins, opened links and the network state are read or
// set through fakes(), the stored login and volumes through their own static functions. Whatever a
// test stores before OpenSetting is what the popup shows first.
class SettingTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    eng().RegisterScene("Map", [] {});
    // Both music clips are cached, so when the level's music has no source in the switch test, a
    // missing clip cannot be the reason.
    for (const char* name : {AudioConstant::Bg_Map, AudioConstant::Bg_Gameplay}) {
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = name;
      clip->length = 30;
      ContentBundleSupport::cacheAudio.get()[name] = clip;
    }
  }
  UISetting* OpenSetting() {
    auto* p = static_cast<UISetting*>(Open(UIConstants::UISetting));
    // One frame passes before the caller reads or taps the popup.
    Step();
    return p;
  }
  // An unset reference counts as not shown, and so does an active button under an inactive parent.
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  // A sound without a source counts as not playing, so the caller needs no null check of its own.
  static bool Playing(const std::string& name) {
    engine::AudioSource* s = Sound(name);
    return s && s->isPlaying();
  }
  void Offline() { fakes().reachability->reachability = services::NetworkReachability::NotReachable; }
  static std::shared_ptr<APILoginResult> Reply(const std::string& status) {
    auto r = std::make_shared<APILoginResult>();
    r->status = status;
    return r;
  }
};

TEST_F(SettingTest, SwitchesShowStoreAndApplyTheVolumes) {
  AudioConstant::SetSoundVolume(0.3f);  // any volume above 0 is on
  // Sound starts on and music off, so a mix-up of the two pairs of buttons would show at once.
  AudioConstant::SetMusicVolume(0);
  UISetting* popup = OpenSetting();
  EXPECT_TRUE(Shown(popup->btnSound));
  EXPECT_FALSE(Shown(popup->btnSoundOff));
  EXPECT_FALSE(Shown(popup->btnMusic));
  EXPECT_TRUE(Shown(popup->btnMusicOff));

  // The earlier 0.3 is not remembered: off stores 0 and on stores 1, so one round trip ends at
  // full volume.
  ASSERT_TRUE(Tap(popup, "Root/BtnSound"));
  EXPECT_EQ(AudioConstant::GetSoundVolume(), 0);
  EXPECT_TRUE(Shown(popup->btnSoundOff));
  ASSERT_TRUE(Tap(popup, "Root/BtnSoundOff"));
  EXPECT_EQ(AudioConstant::GetSoundVolume(), 1);
  EXPECT_TRUE(Shown(popup->btnSound));

  // On the map the map's music plays and stops; the level's is left alone.
  ASSERT_TRUE(Tap(popup, "Root/BtnMusicOff"));
  EXPECT_EQ(AudioConstant::GetMusicVolume(), 1);
  EXPECT_TRUE(Playing(AudioConstant::Bg_Map));
  ASSERT_TRUE(Tap(popup, "Root/BtnMusic"));
  EXPECT_EQ(AudioConstant::GetMusicVolume(), 0);
  EXPECT_FALSE(Playing(AudioConstant::Bg_Map));
  EXPECT_EQ(Sound(AudioConstant::Bg_Gameplay), nullptr);
}

TEST_F(SettingTest, AccountButtonsAndUserIdFollowTheLogin) {
  // A -1 leaves that value unstored, so the first row sees the login as a fresh run has it.
  struct Case {
    int loginType;
    int userId;
    bool connect;
    std::string text;
  };
  // Nothing is reset between rows, so the row that stores nothing has to come first. A device
  // login still offers to connect; of these rows only the Facebook login swaps that button for log
  // out.
  for (const Case& c : {Case{-1, -1, true, "UserId: 0"}, Case{DataLoginUtils::DEVICE, 42, true, "UserId: 42"},
                        Case{DataLoginUtils::FACEBOOK, 7, false, "UserId: 7"}}) {
    SCOPED_TRACE(c.text);
    if (c.loginType >= 0) DataLoginUtils::SetSyncLoginType(c.loginType);
    if (c.userId >= 0) DataLoginUtils::SetSyncUserId(c.userId);
    UISetting* popup = OpenSetting();
    EXPECT_EQ(Shown(popup->btnConnect), c.connect);
    EXPECT_EQ(Shown(popup->btnLogOut), !c.connect);
    EXPECT_EQ(TextAt(popup, "Root/TxtUserId"), c.text);
    // The popup is released before the next row stores its login, so that row's buttons are read
    // from a newly opened popup.
    popup->Release();
    Step();
  }
}

TEST_F(SettingTest, ConnectStartsTheSocialLoginOnlyOnline) {
  Offline();
  UISetting* popup = OpenSetting();
  ASSERT_TRUE(Tap(popup, "Root/BtnConnect"));
  Step();
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UIMsgBox));
  EXPECT_TRUE(fakes().socialLogin->signIns().empty());
  EXPECT_TRUE(log().Contains("no INTERNET"));

  // Both the message box and the settings are closed, so the second half opens the popup again
  // instead of using the old pointer.
  popups().CloseAllPopups();
  fakes().reachability->reachability = services::NetworkReachability::ReachableViaLocalAreaNetwork;
  popup = OpenSetting();
  ASSERT_TRUE(Tap(popup, "Root/BtnConnect"));
  RunFor(0.5);
  // The count covers the whole test: the offline tap added nothing, the online one adds one.
  EXPECT_EQ(fakes().socialLogin->signIns().size(), 1u);
}

TEST_F(SettingTest, LogOutAsksFirstAndOnlyTheBoxsYesLogsOut) {
  DataLoginUtils::SetSyncLoginType(DataLoginUtils::FACEBOOK);
  // The id tells whether the log out happened: it stays 9 while logged in and reads 0 afterwards.
  DataLoginUtils::SetSyncUserId(9);
  UISetting* popup = OpenSetting();
  ASSERT_TRUE(Tap(popup, "Root/BtnLogOut"));
  Step();
  UIPopup* box = popups().uiPool[UIConstants::UIMsgBox].get();
  ASSERT_NE(box, nullptr);
  // The yes button, labelled "No", only closes the box.
  ASSERT_TRUE(Tap(box, "Root/Buttons/BtnYes"));
  // A whole second passes, so a log out that came with a delay would be caught as well.
  RunFor(1);
  EXPECT_EQ(fakes().socialLogin->signOuts(), 0);
  EXPECT_EQ(DataLoginUtils::SyncUserId(), 9);
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UISetting));

  // Its no button, labelled "Yes", logs out, unless the network went meanwhile.
  for (bool online : {false, true}) {
    SCOPED_TRACE(online);
    fakes().reachability->reachability = services::NetworkReachability::ReachableViaLocalAreaNetwork;
    ASSERT_TRUE(Tap(popup, "Root/BtnLogOut"));
    Step();
    // The box is fetched from the pool again after each opening, as the earlier pointer may be out
    // of date.
    box = popups().uiPool[UIConstants::UIMsgBox].get();
    ASSERT_NE(box, nullptr);
    // The network goes only once the box is open, so it is the answer to the box, not the first
    // tap, that meets the lost connection.
    if (!online) Offline();
    ASSERT_TRUE(Tap(box, "Root/Buttons/BtnNo"));
    RunFor(1);
    EXPECT_EQ(fakes().socialLogin->signOuts(), online ? 1 : 0);
    EXPECT_EQ(DataLoginUtils::SyncUserId(), online ? 0 : 9);
    if (!online) {
      EXPECT_TRUE(log().Contains("no_internet") || popups().IsActivePopup(UIConstants::UIMsgBox));
      popups().CloseAllPopups();
      popup = OpenSetting();
    }
  }
}

TEST_F(SettingTest, OnlyASuccessfulLoginClosesThePopup) {
  UISetting* popup = OpenSetting();
  // Neither an event without a reply nor a reply with status "1" may close the popup; a second is
  // left for a late close.
  EventManager::Fire(ServerLoginEvent{});
  EventManager::Fire(ServerLoginEvent{Reply("1")});
  RunFor(1);
  ASSERT_TRUE(popups().IsActivePopup(UIConstants::UISetting));
  DataLoginUtils::SetSyncLoginType(DataLoginUtils::FACEBOOK);
  // The login type was stored behind the popup's back; this event makes it read the type again. No
  // frame passes before the check, so the buttons change inside Fire.
  EventManager::Fire(ServerChooseDataEvent{});
  EXPECT_TRUE(Shown(popup->btnLogOut));
  EventManager::Fire(ServerLoginEvent{Reply("0")});
  RunFor(1);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UISetting));
}

TEST_F(SettingTest, SupportMailCarriesThePlayerFactsEscapedAndNoToken) {
  DataLoginUtils::SetSyncUserId(42);
  // The token is stored only so that its text can be searched for in the link below.
  DataLoginUtils::SetFaceBookToken("SECRET-TOKEN");
  const std::string device = DataLoginUtils::GetDeviceID();
  UISetting* popup = OpenSetting();
  ASSERT_TRUE(Tap(popup, "Root/BtnContact"));
  ASSERT_EQ(fakes().urlOpener->opened().size(), 1u);
  const std::string& link = fakes().urlOpener->opened()[0];

  const std::string head = "mailto:" + std::string(game_settings::kSupportMail) + "?subject=";
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  ASSERT_EQ(link.rfind(head, 0), 0u) << link;
  const size_t bodyAt = link.find("&body=");
  ASSERT_NE(bodyAt, std::string::npos);
  // Spaces must travel as percent codes: form encoding would write them as "+", which a mail link
  // does not turn back into a space.
  EXPECT_EQ(link.find('+'), std::string::npos);
  EXPECT_EQ(link.find(' '), std::string::npos);
  EXPECT_EQ(net::UrlEncodedForm::Unescape(link.substr(head.size(), bodyAt - head.size())),
            SupportMail::SettingsSubject());
  // The 6 skips "&body=" itself, so only the escaped text is decoded.
  const std::string body = net::UrlEncodedForm::Unescape(link.substr(bodyAt + 6));
  EXPECT_EQ(body, SupportMail::SettingsBody(SupportMail::ReadPlayerFacts()));
  // The body begins with two lines holding a single space each, ahead of the facts.
  EXPECT_EQ(body.rfind(" \n \n", 0), 0u);
  EXPECT_NE(body.find("\n[UserID]: 42\n"), std::string::npos);
  EXPECT_NE(body.find("\n[DeviceID]: " + device + "\n" + std::string(65, '-') + "\n\n\n\n\n"), std::string::npos);
  // Percent encoding leaves letters as they are, so the raw link can be searched without decoding
  // it.
  EXPECT_EQ(link.find("SECRET"), std::string::npos);
  // The device id belongs in the mail but must not reach the log.
  EXPECT_FALSE(log().Contains(device));
}

}  // namespace ui_setting_test
