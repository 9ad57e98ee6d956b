/*
 * Runs a timed fill and shows its object for just that time. Doing activates the object, which
 * subscribes it to the level events through OnEnable; completion or a reset hides it again, which
 * unsubscribes it.
 */
#include "level/visuals/timer_item.h"

#include "level/game_play_manager.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT_AS("TimerItem", GamePlay::TimerItem);

namespace GamePlay {

void TimerItem::OnEnable() {
  GamePlayManager::onGamePause->Add(engine::Action<>(this, &TimerItem::OnPauseGame));
  GamePlayManager::onUnPause->Add(engine::Action<>(this, &TimerItem::OnUnPause));
  GamePlayManager::onResetLevel->Add(engine::Action<>(this, &TimerItem::OnResetLevel));
}

void TimerItem::OnDisable() {
  GamePlayManager::onGamePause->Remove(engine::Action<>(this, &TimerItem::OnPauseGame));
  GamePlayManager::onUnPause->Remove(engine::Action<>(this, &TimerItem::OnUnPause));
  GamePlayManager::onResetLevel->Remove(engine::Action<>(this, &TimerItem::OnResetLevel));
}

void TimerItem::Doing(float seconds, std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  engine::Image* fill = fillImage.get();
  if (fill) fill->fillAmount = 0;
  // A second call replaces a running tween.
  tweenDoing.Kill();
  // The tween's callback holds a reference it checks, since the timer may be gone by the time it
  // fires.
  engine::Ref<TimerItem> self(this);
  tweenDoing = fill ? engine::Tweens::FillAmount(fill, 1.0f, seconds) : engine::Tweens::DelayedCall(this, seconds, {});
  tweenDoing.SetEase(engine::Ease::Linear).OnComplete([self, onComplete = std::move(onComplete)] {
    TimerItem* timer = self.get();
    if (!timer) return;
    // The handle is cleared and the object hidden before onComplete runs, so a callback that calls
    // Doing again starts a new run that nothing here undoes.
    timer->tweenDoing = {};
    timer->gameObject()->SetActive(false);
    if (onComplete) onComplete();
  });
  // A timer started during a pause has missed the pause event, so it is paused here and waits for
  // OnUnPause.
  if (const GamePlayManager* level = GamePlayManager::Instance(); level && level->IsPause()) tweenDoing.Pause();
}

void TimerItem::OnPauseGame() { tweenDoing.Pause(); }

void TimerItem::OnUnPause() { tweenDoing.Play(); }

void TimerItem::OnResetLevel() {
  tweenDoing.Kill();
  tweenDoing = {};
  gameObject()->SetActive(false);
}

}  // namespace GamePlay
