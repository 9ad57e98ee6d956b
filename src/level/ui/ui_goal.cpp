/*
 * Shows the level's goal as a banner that slides in, stays for kStay and slides out by itself.
 * Start copies the level's record and fills the icon, sentence and condition groups from it. The
 * two animation overrides call the base popup's show and hide callbacks when their slide ends, and
 * the end of the slide out also reports that play has started. Each step holds a Ref, so a banner
 * destroyed midway ends the chain quietly.
 */
#include "level/ui/ui_goal.h"

#include <string>

#include "level/game_play_manager.h"
#include "level/rules/api_manager_goal.h"
#include "online/analytics/game_analytics.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/localization/i18n_extension.h"
#include "screens/resources/common_resources.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("UIGoal", GamePlay::UIGoal);

namespace GamePlay {

namespace {

std::string WithGoal(std::string sentence, int goal) {
  const std::string placeholder = "{0}";
  // Replaces the first placeholder only: "Earn {0} coins" with goal 50 becomes "Earn 50 coins". A
  // sentence without one is returned unchanged.
  if (size_t at = sentence.find(placeholder); at != std::string::npos)
    sentence.replace(at, placeholder.size(), std::to_string(goal));
  return sentence;
}

// Changes only the height, so the slide keeps the body's own x and z.
engine::Vector3 AtHeight(engine::Object* body, float y) {
  engine::Vector3 p = body->transform()->localPosition();
  p.y = y;
  return p;
}

}  // namespace

std::string UIGoal::GoalSentence(const LevelData& level) {
  const std::string term = APIManager::GetTextGoalLevel(level);
  // A level with no goal term gives an empty text, without a translation lookup.
  return term.empty() ? "" : WithGoal(I18nExtension::GetTextI18n(term), APIManager::GetLevelGoal(level));
}

void UIGoal::Start() {
  UIPopup::Start();
  // The copy must come before the two calls below, which read currentLevel; with no level they
  // work on the default record.
  if (GamePlayManager* level = GamePlayManager::Instance()) currentLevel = level->currentLevelData;
  SetIconGoal();
  SetCondition();
}

void UIGoal::SetIconGoal() {
  if (engine::Image* icon = iconGoal.get()) {
    icon->sprite = APIManager::IsLevelCoin(currentLevel)
                       ? CommonResources::LoadIconCoin(GamePlayManager::currentHotel.get())
                       : ResourceManager::Instance()->GetSpriteCommon(APIManager::GetIconGoal(currentLevel));
  }
  if (engine::Text* label = txtGoal.get()) label->text = GoalSentence(currentLevel);
}

void UIGoal::SetCondition() {
  if (engine::Object* o = groupMissKey.get()) o->SetActive(APIManager::IsLevelMissKey(currentLevel));
  if (engine::Object* o = groupTrash.get()) o->SetActive(APIManager::IsLevelTrash(currentLevel));
  if (engine::Object* o = groupMissOrder.get()) o->SetActive(APIManager::IsLevelMissOrder(currentLevel));
}

void UIGoal::OnShowAnimation() {
  engine::Ref<UIGoal> self(this);
  auto stay = [self] {
    UIGoal* banner = self.get();
    if (!banner) return;
    banner->SetShowCallBack();
    // The stay is counted from the end of the slide in, not from the opening.
    engine::Tweens::DelayedCall(banner, kStay, [self] {
      if (UIGoal* b = self.get()) b->OnHideAnimation();
    });
  };
  engine::Object* body = root.get();
  if (!body) {
    // With no body to move, the same time passes before the callback, so the banner still runs its
    // full course and closes.
    engine::Tweens::DelayedCall(this, kSlideIn, stay);
    return;
  }
  // Placed at the hidden height before the tween, so the slide starts there wherever the body was
  // laid out.
  body->transform()->set_localPosition(AtHeight(body, kHiddenHeight));
  engine::Tweens::LocalMove(body, AtHeight(body, 0), kSlideIn).SetEase(engine::Ease::InOutBack).OnComplete(stay);
}

void UIGoal::OnHideAnimation() {
  // One slide out: a second request while it runs (or after a close) does nothing.
  if (slidingOut_ || isHiding()) return;
  // Needed because the timer may ask for a hide while another one is still sliding; two slides
  // would run close, and its events, twice.
  slidingOut_ = true;
  engine::Ref<UIGoal> self(this);
  auto close = [self] {
    UIGoal* banner = self.get();
    if (!banner) return;
    // Runs after the slide, so the banner counts as hidden and the start is reported only once it
    // has left the screen.
    banner->SetHideCallBack();
    GameAnalytics::TrackEventGamePlay("P");
    GameAnalytics::TrackEventGamePlayOld("StartGamePlay");
    GameAnalytics::SetLastLevelPlayed();
  };
  engine::Object* body = root.get();
  if (!body) {
    engine::Tweens::DelayedCall(this, kSlideOut, close);
    return;
  }
  engine::Tweens::LocalMove(body, AtHeight(body, kHiddenHeight), kSlideOut)
      .SetEase(engine::Ease::InBack)
      .OnComplete(close);
}

}  // namespace GamePlay
