/*
 * Holds small components that act when their object is enabled: two show or hide it by upgrade
 * data, one hides its first children and one plays a wobble. The conditions are read once per
 * enabling, so a change of level or upgrade shows only after the next one.
 */
#include "level/visuals/upgrade_visibility.h"

#include "level/game_play_manager.h"
#include "level/rules/upgrade_gameplay_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT_AS("ActiveItemByUpgrade", GamePlay::ActiveItemByUpgrade);
ENGINE_REGISTER_COMPONENT_AS("UnlockItemByConfig", GamePlay::UnlockItemByConfig);
ENGINE_REGISTER_COMPONENT_AS("ResetChildWhenStart", GamePlay::ResetChildWhenStart);
ENGINE_REGISTER_COMPONENT_AS("RotateIcon", GamePlay::RotateIcon);

namespace GamePlay {

namespace {
void ShowByScale(engine::Component* owner, bool shown) {
  const float s = shown ? 1.0f : 0.0f;
  owner->transform()->set_localScale({s, s, 1});
}
}  // namespace

bool ActiveItemByUpgrade::Condition() const {
  const int unlockAt = UpgradeManager::GetLevelUnlock(upgradeConfig, -1);
  // Without an unlock level the condition holds, even when an exact upgrade level is asked for.
  if (unlockAt == -1) return true;
  if (requireExactlyUpgradeLevel == -1) return GamePlayManager::currentLevel.get() >= unlockAt;
  return UpgradeGameplayManager::GetLevelUpgradeByConfigName(upgradeConfig) == requireExactlyUpgradeLevel;
}

// Comparing with invert flips the result: a true condition with invert set gives false, so the
// object is hidden.
void ActiveItemByUpgrade::OnEnable() { ShowByScale(this, Condition() != invert); }

void UnlockItemByConfig::OnEnable() {
  const std::optional<UpgradeData> row = UpgradeManager::GetUpgradeData(unlockItemBy, -1);
  // A missing row leaves the object shown.
  ShowByScale(this, !(row && GamePlayManager::currentLevel.get() < row->unlockAt));
}

void ResetChildWhenStart::OnEnable() {
  engine::Object* self = gameObject();
  // A negative maxChild is raised to 0 before the cast, which would otherwise turn it into a huge
  // count.
  for (size_t i = 0; i < static_cast<size_t>(std::max(maxChild, 0)) && i < self->childCount(); ++i)
    self->GetChild(i)->SetActive(false);
}

void RotateIcon::OnEnable() {
  // Each later turn checks this reference, as the object may be gone when the turn before it ends.
  engine::Ref<engine::Object> icon(gameObject());
  const float second = time2, third = time3;
  engine::Tweens::LocalRotate(gameObject(), 20, time1).OnComplete([icon, second, third] {
    engine::Object* o = icon.get();
    if (!o) return;
    engine::Tweens::LocalRotate(o, -3, second).OnComplete([icon, third] {
      if (engine::Object* again = icon.get()) engine::Tweens::LocalRotate(again, 0, third);
    });
  });
}

}  // namespace GamePlay
