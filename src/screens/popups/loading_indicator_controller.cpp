/*
 * Fills an image in a repeating cycle while a timer set by Init waits to hide the popup.
 */
#include "screens/popups/loading_indicator_controller.h"

#include "platform/engine/engine.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT(LoadingIndicatorController);

void LoadingIndicatorController::Init(double time, std::function<void()> onHide) {
  if (engine::Image* image = imgProgress.get()) {
    image->set_fillAmount(0);
    image->gameObject()->SetActive(true);
  }
  // A second Init drops the running timer, and the earlier onHide with it.
  timer_.Kill();
  timer_ = engine::Tweens::DelayedCall(
      this, time,
      [self = engine::Ref<LoadingIndicatorController>(this), onHide = std::move(onHide)] {
        LoadingIndicatorController* indicator = self.get();
        if (!indicator || indicator->isClosed()) return;
        if (onHide) onHide();
        // The reference is read again because onHide may have destroyed the indicator.
        if (LoadingIndicatorController* still = self.get()) still->OnHideAnimation();
      },
      true);
}

void LoadingIndicatorController::Update() {
  float next = timeElapsed + static_cast<float>(engine::Engine::Get().time().deltaTime);
  // The excess is dropped: 0.99 + 0.02 restarts at 0, not 0.01.
  timeElapsed = next > 1 ? 0 : next;
  if (engine::Image* image = imgProgress.get()) image->set_fillAmount(timeElapsed);
}
