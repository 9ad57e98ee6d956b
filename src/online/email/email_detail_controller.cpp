/*
 * Shows the selected mail and handles its claim and confirm buttons. Init picks the pane by mail
 * type, fills in rewards and reports the mail as read. A gift's buttons follow from listClaimIds
 * and the deadline, with a repeating timer updating them while time remains. Claiming and
 * confirming both wait for the server's reply before anything is granted or applied, and the
 * callbacks hold the mail itself, because the selection may change meanwhile.
 */
#include "online/email/email_detail_controller.h"

#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/game_utils_time.h"
#include "foundation/utils/log_manager.h"
#include "foundation/utils/time_utils.h"
#include "online/api/api_base.h"
#include "online/api/api_extensions.h"
#include "online/email/email_controller.h"
#include "online/email/email_manager.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/ui/layout_group.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/message_box_data.h"
#include "screens/popups/popup_manager.h"
#include "screens/rewards/reward_views.h"
#include "screens/scenes/game_scene_manager.h"
#include "screens/scenes/scene_name.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "screens/ui_utils/ui_utils_reward_box.h"

ENGINE_REGISTER_COMPONENT(EmailDetailController);

namespace {

// The Show and SetText helpers skip unset references, so a layout may leave out parts.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.get()) obj->SetActive(shown);
}
template <class C>
void Show(const engine::Ref<C>& c, bool shown) {
  if (C* comp = c.get()) comp->gameObject()->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

void EmailDetailController::Start() {
  if (engine::Button* b = btnClaim.get())
    b->onClick.AddListener(engine::Action<>(this, &EmailDetailController::OnClickBtnClaim));
  if (engine::Button* b = btnConfirm.get())
    b->onClick.AddListener(engine::Action<>(this, &EmailDetailController::OnClickBtnConfirm));
}

// The "no mail" label is left as it is, because the list is still being requested and the result
// is not known.
void EmailDetailController::HideAll() {
  Show(scrollNormal, false);
  Show(scrollImportant, false);
  Show(scrollGift, false);
  Show(btnClaim, false);
  Show(btnConfirm, false);
  Show(btnExpired, false);
  Show(expiredObject, false);
  Show(btnClaimed, false);
}

void EmailDetailController::NoEmail() {
  Show(txtNoEmail, true);
  Show(scrollNormal, false);
  Show(scrollImportant, false);
  Show(scrollGift, false);
  Show(btnClaim, false);
  Show(btnConfirm, false);
}

void EmailDetailController::Init(std::shared_ptr<EmailData> mail, EmailController*) {
  emailData = std::move(mail);
  if (!emailData) return;
  Show(rewardItem, false);
  Show(txtNoEmail, false);
  // Without this the previous gift's timer would go on switching buttons, now according to the new
  // mail.
  StopCountdown();
  switch (emailData->type()) {
    case EMAIL_TYPE::GIFT:
      EmailGift();
      InitRewardItem(emailData->ParseRewards(), false);
      break;
    case EMAIL_TYPE::IMPORTANT:
      EmailImportant();
      break;
    case EMAIL_TYPE::FORCESET:
      EmailForceData();
      InitRewardItem(emailData->ParseRewards(), true);
      break;
    // FORCESET_NO_CONFIRM and type numbers outside the enum are shown as plain text mails.
    default:
      EmailNormal();
      break;
  }
  // The text goes into each pane's label, so it does not matter which pane the type made visible.
  SetText(txtContentNormal, emailData->content);
  SetText(txtContentGift, emailData->content);
  SetText(txtContentImportant, emailData->content);
  const int id = emailData->id;
  // An id is added after a successful reply, so a failed report is sent again the next time the
  // mail is opened, while a mail already reported is not sent twice by this component.
  if (listReadMail.count(id)) return;
  engine::Ref<EmailDetailController> self(this);
  APIHandler::Instance()->SendPost(
      APIMailRead(id),
      [self, id](std::shared_ptr<APIResultBase> reply) {
        if (!self || !reply || !reply->IsSucessRequest()) return;
        self->listReadMail.insert(id);
        EmailManager::CheckHasNewMail();
      },
      nullptr);
}

void EmailDetailController::EmailNormal() {
  Show(scrollNormal, true);
  Show(scrollImportant, false);
  Show(scrollGift, false);
  Show(btnClaim, false);
  Show(btnConfirm, false);
  // No InitRewardItem call follows for this type, so a reward list left by an earlier mail has to
  // be hidden here.
  Show(scrollListReward, false);
}

void EmailDetailController::EmailImportant() {
  Show(scrollImportant, true);
  Show(scrollNormal, false);
  Show(scrollGift, false);
  Show(btnClaim, false);
  Show(btnConfirm, false);
  Show(scrollListReward, false);
}

// The reward list is left to InitRewardItem, which Init calls next.
void EmailDetailController::EmailForceData() {
  Show(scrollGift, true);
  Show(scrollNormal, false);
  Show(scrollImportant, false);
  Show(btnClaim, false);
  Show(btnConfirm, true);
}

void EmailDetailController::ShowExpired() {
  Show(expiredObject, false);
  Show(btnClaim, false);
  Show(btnClaimed, false);
  Show(btnExpired, true);
}

// The deadline is compared with server time, so it does not follow the device clock directly. A
// missing mail or an unreadable deadline gives 0, which the callers treat as expired.
double EmailDetailController::RemainingSeconds() {
  if (!emailData || !emailData->TryParseExpireTime()) return 0;
  return (emailData->expiredAt - TimeUtils::GetStableServerTime()).TotalSeconds();
}

// The order of the tests matters: a claimed gift shows as claimed even after its deadline, and a
// gift without a deadline must be caught before RemainingSeconds would return 0 for it.
void EmailDetailController::EmailGift() {
  Show(scrollGift, true);
  Show(scrollNormal, false);
  Show(scrollImportant, false);
  Show(btnConfirm, false);
  // Also needed here, because a successful claim calls this method directly while the timer may be
  // running.
  StopCountdown();
  if (!emailData) return;
  if (listClaimIds.count(emailData->id)) {
    Show(expiredObject, false);
    Show(btnExpired, false);
    Show(btnClaim, false);
    Show(btnClaimed, true);
    engine::Log::Info("here 1");
    return;
  }
  if (!emailData->HasExpiredTime()) {
    Show(expiredObject, false);
    Show(btnExpired, false);
    Show(btnClaimed, false);
    Show(btnClaim, true);
    return;
  }
  if (RemainingSeconds() > 0) {
    engine::Ref<EmailDetailController> self(this);
    // The first tick has no delay, so UpdateCountdown sets the label and buttons without a
    // separate call.
    countdown_ = BehaviourExtensions::InvokeRepeatingSafe(
        this,
        [self] {
          if (self) self->UpdateCountdown();
        },
        0, 1);
  } else {
    ShowExpired();
  }
}

void EmailDetailController::UpdateCountdown() {
  const double remaining = RemainingSeconds();
  if (remaining > 0) {
    I18nParams params;
    // The fraction is cut off: 90.7 seconds are formatted as 90. In the last second the text shows
    // 0 while the gift can still be claimed.
    params["TIME"] = GameUtils::GetTimeStringFormat(static_cast<int64_t>(remaining));
    SetText(txtExpiredTimer, I18nExtension::GetTextI18n("Email/expired_at", params));
    Show(expiredObject, true);
    Show(btnClaim, true);
    Show(btnClaimed, false);
    Show(btnExpired, false);
  } else {
    ShowExpired();
  }
}

void EmailDetailController::StopCountdown() {
  if (countdown_) StopCoroutine(countdown_);
  // The empty handle makes a second stop harmless.
  countdown_ = {};
}

void EmailDetailController::InitRewardItem(const std::optional<std::vector<GameRewardItem>>& rewards, bool forceData) {
  engine::ScrollRect* list = scrollListReward.get();
  if (!rewards || rewards->empty()) {
    Show(scrollListReward, false);
    return;
  }
  Show(scrollListReward, true);
  if (!list || !list->content) return;
  // Removes the rows of the mail shown before, or the new ones would be added to them.
  UIUtils::Destroy(list->content.get());
  RewardItem* prototype = rewardItem.get();
  for (const GameRewardItem& reward : *rewards) {
    // A gift needs at least 1, since 0 gives the player nothing. A force-set mail also lists 0, as
    // an amount may be set to zero; negative numbers are skipped in both cases.
    if (reward.number < (forceData ? 0 : 1) || !prototype) continue;
    engine::Object* copy = engine::Instantiate(prototype->gameObject(), list->content.get());
    auto* view = copy ? copy->GetComponent<RewardItem>() : nullptr;
    if (!view) continue;
    UIUtils::Reset(copy->transform());
    copy->SetActive(true);
    view->SetData(reward);
    if (engine::Text* t = view->txtNum.get())
      t->text = UIUtils::GetItemPrefix(static_cast<int>(reward.type)) + std::to_string(reward.number);
  }
  // The layout is rebuilt at once so that the scroll position below applies to the new content
  // size; 0 is the left end.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list->content.get());
  list->set_horizontalNormalizedPosition(0);
}

void EmailDetailController::OnClickBtnClaim() {
  if (!emailData) return;
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  UIUtils::ShowLoadIndicator(5, nullptr, "");
  engine::Ref<EmailDetailController> self(this);
  // Keeps the claimed mail alive and fixed, so the reply is matched to it even if another mail is
  // selected by then.
  std::shared_ptr<EmailData> mail = emailData;
  APIHandler::Instance()->SendPost(
      APIUserClaimGift(mail->id),
      [self, mail](std::shared_ptr<APIResultBase> reply) {
        UIUtils::HideLoadIndicator("");
        if (!reply || !reply->IsSucessRequest()) {
          UIUtils::UnExpectedErrorNotice();
          return;
        }
        UIRewardBoxData box;
        // Contents without readable rewards leave the box's list as it is.
        if (const auto& rewards = mail->ParseRewards()) box.rewards = *rewards;
        AnalyticsParams params;
        params["change_type"] = std::string("EMAIL_GIFT");
        params["location"] = std::string("Map");
        UIUtils::CreatRewardBox(box, params);
        // Tested after the reward box is made: the server has accepted the claim, so the player
        // sees the rewards even if the pane is gone.
        if (!self) return;
        // The id must be recorded before EmailGift runs, because EmailGift reads the set to show
        // the claimed state. If another mail is selected, its pane is left alone.
        self->listClaimIds.insert(mail->id);
        if (self->emailData == mail) self->EmailGift();
      },
      [](int64_t, const std::string&) { UIUtils::UnExpectedErrorNotice(); });
}

void EmailDetailController::OnClickBtnConfirm() {
  if (!emailData) return;
  std::shared_ptr<EmailData> mail = emailData;
  MessageBoxData box;
  box.title = "Email/forceset_title";
  box.message = "Email/forceset_message";
  box.yesText = "Yes";
  box.noText = "No";
  // Captures the mail but not this component, so the answer still works after the pane is
  // destroyed.
  box.chooseYes = [mail] {
    // The connection is tested when the player answers, as it may have dropped while the box was
    // open.
    if (!GameUtils::HasInternet()) {
      UIUtils::NoInternetConnection();
      return;
    }
    UIUtils::ShowLoadIndicator(5, nullptr, "");
    APIHandler::Instance()->SendPost(
        APIClaimForceSet(mail->id),
        [mail](std::shared_ptr<APIResultBase> reply) {
          UIUtils::HideLoadIndicator("");
          if (!reply || !reply->IsSucessRequest()) {
            UIUtils::UnExpectedErrorNotice();
            return;
          }
          // The new state is applied before the map is loaded, so that the scene starts from it.
          // The success report is sent last, once the data has been applied, and its outcome is
          // ignored.
          EmailManager::ApplyForceSet(*mail);
          PopupManager::Instance()->CloseAllPopups();
          GameSceneManager::Instance()->LoadScene(SCENE_NAME::MAP, true, nullptr);
          APIHandler::Instance()->SendPost(APIClaimForceSetSuccess(mail->id), nullptr, nullptr);
        },
        [](int64_t, const std::string&) { UIUtils::UnExpectedErrorNotice(); });
  };
  UIUtils::ShowMsgBox(box);
}
