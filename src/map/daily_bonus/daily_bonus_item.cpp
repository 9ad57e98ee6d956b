/*
 * Shows one day of the bonus popup and plays its entry and exit. The controller fills the cell
 * through Init, sets timeDelayShow and then calls PlayShowAnim; a click goes back to the
 * controller's OnClaim with this cell. Both animations work on `root` as timed sequences and do
 * nothing without it.
 */
#include "map/daily_bonus/daily_bonus_item.h"

#include <string>

#include "map/daily_bonus/daily_bonus_controller.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/localization/i18n_extension.h"

ENGINE_REGISTER_COMPONENT(DailyBonusItem);

namespace {

// Shows `view` with `reward`, or hides it when there is none.
void ShowReward(const engine::Ref<RewardItem>& view, const GameRewardItem* reward) {
  RewardItem* v = view.get();
  if (!v) return;
  v->gameObject()->SetActive(reward != nullptr);
  if (!reward) return;
  v->SetData(*reward);
  v->SetText(*reward);
}

}  // namespace

void DailyBonusItem::Start() {
  if (engine::Button* b = btnClaim.get())
    b->onClick.AddListener(engine::Action<>(this, &DailyBonusItem::OnClickBtnClaim));
}

void DailyBonusItem::Init(DailyBonusController* popup, const DailyBonusData& day,
                          const std::shared_ptr<const engine::SpriteAtlas>& dailyBonusAtlas, bool rewardTodayItem,
                          bool is7DayItem, bool isClaim) {
  controller = popup;
  data = day;
  isToday = rewardTodayItem;
  if (engine::Text* t = txtDay.get())
    t->text = rewardTodayItem ? I18nExtension::GetTextI18n("DailyBonus/today")
                              : I18nExtension::GetTextI18n("DailyBonus/day") + std::to_string(day.id);
  if (engine::Image* bg = imgBg.get(); bg && !is7DayItem) bg->sprite = rewardTodayItem ? spriteBgToday : spriteBgNormal;

  // A missing reward list counts as empty, which hides both views; a third reward and later ones
  // have no view.
  const size_t count = day.reward ? day.reward->size() : 0;
  ShowReward(reward1, count > 0 ? &(*day.reward)[0] : nullptr);
  ShowReward(reward2, count > 1 ? &(*day.reward)[1] : nullptr);

  if (engine::Object* check = imgCheck.get()) check->SetActive(isClaim);
  if (engine::Image* icon = imgIconBig.get(); icon && dailyBonusAtlas)
    icon->sprite = dailyBonusAtlas->GetSprite(day.icon.value_or(""));
  // Other days stay visible, but a click can reach OnClaim from today's cell only.
  if (engine::Button* b = btnClaim.get()) b->interactable = rewardTodayItem;
}

void DailyBonusItem::OnClickBtnClaim() {
  if (DailyBonusController* popup = controller.get()) popup->OnClaim(this);
}

void DailyBonusItem::PlayShowAnim() {
  engine::Object* body = root.get();
  if (!body) return;
  // Hidden at once, so the cell does not show at full size while its delay runs.
  body->SetActive(false);
  body->transform()->set_localScale({0.6f, 0.6f, 1});
  // With a delay of 0.24 the cell appears at 0.24 s, overshoots to 1.05, dips to 0.98 and rests at
  // 1 after 0.84 s.
  engine::Tweens::NewSequence(body)
      .AppendInterval(timeDelayShow)
      .AppendCallback([ref = engine::Ref<engine::Object>(body)] {
        // The body may be destroyed during the delay, so the callback asks the Ref first.
        if (engine::Object* b = ref.get()) b->SetActive(true);
      })
      .Append(engine::Tweens::Scale(body, {1.05f, 1.05f, 1}, 0.2))
      .Append(engine::Tweens::Scale(body, {0.98f, 0.98f, 1}, 0.2))
      .Append(engine::Tweens::Scale(body, {1, 1, 1}, 0.2))
      .SetUpdate(true);
}

void DailyBonusItem::PlayHideAnim() {
  engine::Object* body = root.get();
  if (!body) return;
  // The delay that staggers the entry staggers the exit too: with 0.24 the body is switched off at
  // 0.64 s.
  engine::Tweens::NewSequence(body)
      .AppendInterval(timeDelayShow)
      .Append(engine::Tweens::Scale(body, {1.1f, 1.1f, 1}, 0.2))
      .Append(engine::Tweens::Scale(body, {0.6f, 0.6f, 1}, 0.2))
      .AppendCallback([ref = engine::Ref<engine::Object>(body)] {
        if (engine::Object* b = ref.get()) b->SetActive(false);
      })
      .SetUpdate(true);
}
