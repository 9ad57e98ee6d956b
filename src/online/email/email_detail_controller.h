#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "online/email/email_data.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

class EmailController;
class RewardItem;

// The detail pane of the mailbox: the mail's text by kind, its rewards, the
// claim deadline counting down, and the claim (gifts) or confirm
// (force-set) buttons. Reads and claims are remembered while the popup is open.
class EmailDetailController : public engine::Component {
 public:
  engine::Ref<engine::Text> txtContentNormal;
  engine::Ref<engine::Text> txtContentImportant;
  engine::Ref<engine::Text> txtContentGift;
  engine::Ref<engine::Text> txtNoEmail;
  engine::Ref<engine::Object> expiredObject;
  engine::Ref<engine::Text> txtExpiredTimer;
  engine::Ref<RewardItem> rewardItem;  // the reward row template
  engine::Ref<engine::Object> scrollNormal;
  engine::Ref<engine::Object> scrollImportant;
  engine::Ref<engine::Object> scrollGift;
  engine::Ref<engine::ScrollRect> scrollListReward;
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::Button> btnConfirm;
  engine::Ref<engine::Button> btnExpired;
  engine::Ref<engine::Button> btnClaimed;

  JSON_FIELDS_BEGIN(EmailDetailController)
  JSON_FIELD(txtContentNormal)
  JSON_FIELD(txtContentImportant)
  JSON_FIELD(txtContentGift)
  JSON_FIELD(txtNoEmail)
  JSON_FIELD(expiredObject)
  JSON_FIELD(txtExpiredTimer)
  JSON_FIELD(rewardItem)
  JSON_FIELD(scrollNormal)
  JSON_FIELD(scrollImportant)
  JSON_FIELD(scrollGift)
  JSON_FIELD(scrollListReward)
  JSON_FIELD(btnClaim)
  JSON_FIELD(btnConfirm)
  JSON_FIELD(btnExpired)
  JSON_FIELD(btnClaimed)
  JSON_FIELDS_END

  std::shared_ptr<EmailData> emailData;
  std::set<int> listReadMail;
  std::set<int> listClaimIds;

  void Init(std::shared_ptr<EmailData> mail, EmailController* controller);
  void HideAll();
  void NoEmail();
  void EmailNormal();
  void EmailImportant();
  void EmailGift();
  void EmailForceData();
  void InitRewardItem(const std::optional<std::vector<GameRewardItem>>& rewards, bool forceData);
  void OnClickBtnClaim();
  void OnClickBtnConfirm();

 protected:
  void Start() override;

 private:
  void StopCountdown();
  void UpdateCountdown();
  void ShowExpired();
  // Seconds from the trusted server clock to the deadline; an unreadable
  // deadline counts as long past.
  double RemainingSeconds();

  engine::RoutineHandle countdown_;
};
