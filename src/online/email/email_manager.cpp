/*
 * Asks the server for the new-mail flag and the mail list, keeps the answers in static state and
 * fires EmailUpdateEvent. A force-set mail that needs no confirmation is first claimed on the
 * server, and its contents are applied only once that claim succeeds. A mark per mail id in the
 * common data item stops a mail that is listed again from being applied twice.
 */
#include "online/email/email_manager.h"

#include <memory>

#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/game_utils_rewards.h"
#include "online/api/api_base.h"
#include "online/api/api_extensions.h"
#include "online/api/api_mail_results.h"
#include "screens/popups/popup_manager.h"
#include "screens/scenes/game_scene_manager.h"
#include "screens/scenes/scene_name.h"

namespace {

// Mail id 42 gives "mail_forceset_42"; a changed format would make old marks unreadable and let
// those mails apply again.
std::string AppliedKey(int emailId) { return "mail_forceset_" + std::to_string(emailId); }

void Announce() { EventManager::Fire(EmailUpdateEvent{}); }

}  // namespace

bool EmailManager::WasForceSetApplied(int emailId) {
  return DataManager::Get()->common.GetInt(AppliedKey(emailId)) == 1;
}

bool EmailManager::ApplyForceSet(EmailData& mail) {
  if (WasForceSetApplied(mail.id)) return false;
  // The mark goes in before the contents, so from here on another call for this id returns false.
  DataManager::Get()->common.SetInt(AppliedKey(mail.id), 1);
  GameUtils::SaveForceListGameRewardData(mail.ParseRewards());
  GameUtils::SaveForceHotelData(mail.ParseResDatas());
  return true;
}

void EmailManager::CheckHasNewMail() {
  APIHandler::Instance()->SendPost(
      APIHasMail(),
      [](std::shared_ptr<APIResultBase> reply) {
        auto result = std::dynamic_pointer_cast<APIHasMailResult>(reply);
        // A failed or unexpected reply leaves the flag at its last value.
        if (result && result->IsSucessRequest()) *hasNewMail = result->mailCount > 0;
        Announce();
      },
      [](int64_t, const std::string&) { Announce(); });
}

void EmailManager::FetchNewEmailData() {
  // Offline, this returns without firing the event.
  if (!GameUtils::HasInternet()) return;
  APIHandler::Instance()->SendPost(
      APIGetListEmail(),
      [](std::shared_ptr<APIResultBase> reply) {
        auto result = std::dynamic_pointer_cast<APIGetListEmailResult>(reply);
        // On a failed reply the earlier list stays, and the search below runs over it.
        if (result && result->IsSucessRequest()) *listEmailData = result->datas;
        if (const auto& mails = *listEmailData; mails && !mails->empty()) {
          for (const EmailData& candidate : *mails) {
            if (candidate.type() != EMAIL_TYPE::FORCESET_NO_CONFIRM || WasForceSetApplied(candidate.id)) continue;
            // A copy owned by the callback, because the list can be replaced before the claim is
            // answered.
            auto mail = std::make_shared<EmailData>(candidate);
            APIHandler::Instance()->SendPost(
                APIClaimForceSetSuccess(mail->id),
                [mail](std::shared_ptr<APIResultBase> claim) {
                  // ApplyForceSet comes last and checks the mark again: two fetches may both have
                  // sent a claim for this mail, and the second answer then stops here.
                  if (!claim || !claim->IsSucessRequest() || !ApplyForceSet(*mail)) return;
                  PopupManager::Instance()->CloseAllPopups();
                  GameSceneManager::Instance()->LoadScene(SCENE_NAME::MAP, true, nullptr);
                },
                nullptr);
            // At most one mail is claimed per fetch; the next one waits for a later fetch.
            break;
          }
        }
        Announce();
      },
      [](int64_t, const std::string&) { Announce(); });
}
