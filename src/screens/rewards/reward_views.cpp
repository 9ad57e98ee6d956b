/*
 * Fills reward views with the icon and count text from RewardViewText and moves the two animated
 * ones. RewardBoxItem waits out its delay and then pops through ShowEffect, while ItemFlySimple
 * floats up and destroys its own object. EffectUtil creates that flying label from its template,
 * fills it and activates it. Icons and labels that are not assigned are skipped.
 */
#include "screens/rewards/reward_views.h"

#include "foundation/utils/game_utils_time.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/tween/tweens.h"
#include "screens/rewards/effect_util.h"
#include "screens/rewards/reward_view_text.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT(RewardBoxItem);
ENGINE_REGISTER_COMPONENT(RewardItem);
ENGINE_REGISTER_COMPONENT(GameItem);
ENGINE_REGISTER_COMPONENT(ItemFlySimple);

namespace {

void SetIcon(const engine::Ref<engine::Image>& image, const GameRewardItem& item) {
  engine::Image* i = image.get();
  if (!i) return;
  i->sprite = RewardViewText::Icon(item);
  // Without a sprite the tint stays. Alpha is kept in both cases, so a template's transparency
  // survives.
  if (i->sprite) i->color = {1, 1, 1, i->color.a};  // the template's placeholder tint goes
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

void RewardBoxItem::SetData(const GameRewardItem& rewardItem, float timeDelayShow) {
  SetIcon(icon, rewardItem);
  SetText(txtNumber, RewardViewText::CountText(rewardItem));
  rewardType = rewardItem.type;
  if (engine::Object* r = root.get()) r->SetActive(false);
  engine::Tweens::DelayedCall(
      this, timeDelayShow,
      [self = engine::Ref<RewardBoxItem>(this)] {
        // The view may be destroyed during the delay; the Ref then gives null and nothing pops.
        if (RewardBoxItem* item = self.get()) item->ShowEffect();
      },
      true);
}

void RewardBoxItem::ShowEffect() {
  engine::Object* r = root.get();
  if (!r) return;
  r->SetActive(true);
  engine::Tweens::NewSequence(r)
      .Append(engine::Tweens::Scale(r, {1.2f, 1.2f, 1}, 0.2))
      .Append(engine::Tweens::Scale(r, {0.9f, 0.9f, 1}, 0.2))
      .Append(engine::Tweens::Scale(r, {1, 1, 1}, 0.2));
}

// Leaves the label alone; a caller that wants the count as well calls SetText.
void RewardItem::SetData(const GameRewardItem& rewardItem) {
  SetIcon(icon, rewardItem);
  rewardType = rewardItem.type;
}

// This member hides the helper of the same name, so the call needs its leading `::` to compile.
void RewardItem::SetText(const GameRewardItem& rewardItem) {
  rewardType = rewardItem.type;
  ::SetText(txtNum, RewardViewText::CountText(rewardItem));
}

// Writes only the label; `type` and `imgIcon` stay as they are.
void GameItem::SetText(const GameRewardItem& gw) {
  if (gw.type == RewardType::InfiniteLives)
    ::SetText(txtNum, GameUtils::GetTimeString(gw.number));
  else
    ::SetText(txtNum, RewardViewText::CountText(gw));
}

void ItemFlySimple::SetData(const GameRewardItem& reward, engine::Transform* startPos) {
  // Placed first, because the end of the flight is worked out from the local position this results
  // in.
  if (startPos) transform()->set_position(startPos->position());
  SetIcon(imgIcon, reward);
  ::SetText(txtReward, RewardViewText::CountText(reward));
  // Local units: a label at y = 40 flies to y = 140, and a scaled parent scales the distance.
  engine::Vector3 to = transform()->localPosition();
  to.y += 100;
  engine::Tweens::LocalMove(gameObject(), to, 1).OnComplete([self = engine::Ref<ItemFlySimple>(this)] {
    if (ItemFlySimple* fly = self.get()) engine::Destroy(fly->gameObject());
  });
}

void EffectUtil::CreatRewardFlySimple(const GameRewardItem& rewardItem, engine::Transform* parent,
                                      engine::Transform* startPos) {
  auto asset = engine::Templates::Load(ItemFlySimplePath);
  if (!asset) {
    engine::Log::Error("CreatRewardFlySimple : " + ItemFlySimplePath + " NULL");
    return;
  }
  engine::Object* fly = engine::Templates::Instantiate(*asset, parent ? parent->gameObject() : nullptr);
  if (!fly) return;
  // Has to come before SetData, which places the label and reads its position for the tween.
  UIUtils::Reset(fly->transform());
  if (auto* component = fly->GetComponent<ItemFlySimple>()) component->SetData(rewardItem, startPos);
  // Activated last, so the label does not appear with the template's own text and place.
  fly->SetActive(true);
}
