/*
 * Turns the two buttons of the rate popup into one outside step each: opening the link from the
 * global table, or a support mail filled with the player's facts. Both handlers start the hide,
 * whose flag blocks a second tap. Only the rate button stores the mark that UISupport reads to end
 * later prompts.
 */
#include "screens/rating/ui_rate.h"

#include "foundation/tables/table_manager.h"
#include "online/analytics/game_analytics.h"
#include "online/login/data_login_utils.h"
#include "platform/core/application.h"
#include "platform/services/services.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/rating/ui_support.h"

ENGINE_REGISTER_COMPONENT(UIRate);

void UIRate::OnEnable() {
  auto bind = [this](const engine::Ref<engine::Button>& button, void (UIRate::*method)()) {
    engine::Button* b = button.get();
    if (!b) return;
    // OnEnable runs again whenever the popup is re-enabled; without clearing first, one tap would
    // call the handler several times.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(engine::Action<>(this, method));
  };
  bind(btnRate, &UIRate::OnClickBtnRate);
  bind(btnLater, &UIRate::OnClickBtnLater);
}

void UIRate::OnClickBtnRate() {
  if (isHiding()) return;
  OnHideAnimation();
  // Stored before the link is opened, since that can send the game to the background.
  UISupport::SetKeyRate();
  if (const auto& global = TableManager::Instance()->tableGlobal)
    services::UrlOpener()->OpenURL(global->linkRateAndroid);
  GameAnalytics::TrackEvent("ClickRate");
}

void UIRate::OnClickBtnLater() {
  // OnHideAnimation ignores repeats by itself, but the mail and the event would be sent again.
  if (isHiding()) return;
  SupportMail::Open(FeedbackSubject(), FeedbackBody(SupportMail::ReadPlayerFacts()));
  OnHideAnimation();
  GameAnalytics::TrackEvent("ClickRateLater");
}

std::string UIRate::FeedbackSubject() { return "Feedback Rate " + engine::Application::productName(); }

std::string UIRate::FeedbackBody(const SupportMail::PlayerFacts& facts) {
  std::string body = I18nExtension::GetTextI18n("content_email_rate");
  // Leaves ten lines for the player to write on, above the facts.
  for (int i = 0; i < 10; ++i) body += " \n";
  // The count comes first: with the arguments swapped this would compile and give 45 letters Q, as
  // '-' is character 45 and Q is 81.
  body += std::string(81, '-') + "\n";
  body += "Please keep this user infomation:\n";
  body += "[UserID: ]" + std::to_string(facts.userId) + " -- " + DataLoginUtils::SyncUserName() + " -- " +
          DataLoginUtils::FaceBookName() + "\n";
  body += "[User: ]" + facts.userType + "\n";
  body += "[Current Hotel: ]" + std::to_string(facts.hotel) + "\n";
  body += "[Current Level: ]" + std::to_string(facts.level) + "\n";
  body += "[Version: ]" + facts.version + "\n";
  body += "[Build code: ]" + std::to_string(facts.buildCode) + "\n";
  body += "[Platform: ]Android Version " + facts.os + "\n";
  body += "[DeviceID: ] " + facts.deviceId + "\n";
  body += std::string(82, '-') + "\n";
  body += "\n\n\n\n";
  return body;
}
