/*
 * Shows a scene switch as a bar whose text moves only in the last stage. Enabling stops all audio
 * and sets the text to 0%, OnProgress moves the bar alone, and SwitchScene tweens it to full while
 * the text is read back from the bar.
 */
#include "screens/scenes/loading_controller.h"

#include <string>

#include "level/game_play_manager.h"
#include "platform/engine/random.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/audio/audio_manager.h"
#include "screens/localization/i18n_extension.h"

ENGINE_REGISTER_COMPONENT(LoadingController);

void LoadingController::OnEnable() {
  AudioManager::Instance()->StopAll();
  InitTip();
  ShowPercent(0);
}

void LoadingController::InitTip() {
  // The upper bound is exclusive, so 10 is never drawn.
  tipTerm_ = "Loading/tip_" + std::to_string(engine::LookRandom::Range(1, 10));
  if (engine::Text* label = txtTips.get()) I18nExtension::SetTextI18n(label, tipTerm_);
}

void LoadingController::OnProgress(float progress) {
  if (engine::Image* bar = imgFillAmount.get()) bar->set_fillAmount(progress);
}

// The cast truncates: a fill of 0.456 shows 45%, and 100% appears only once the bar is full.
void LoadingController::ShowPercent(float fill) {
  if (engine::Text* label = txtLoading.get())
    label->text = "Loading " + std::to_string(static_cast<int>(fill * 100)) + "%";
}

void LoadingController::SwitchScene(std::function<void()> callBack) {
  engine::Image* bar = imgFillAmount.get();
  auto done = [callBack = std::move(callBack)] {
    if (callBack) callBack();
    // The callback may just have started the level.
    GamePlay::GamePlayManager* level = GamePlay::GamePlayManager::Instance();
    if (level && level->IsInGame()) AudioManager::Instance()->PlayAudio("Bg_Gameplay");
  };
  // Without a bar there is no tween to wait for, so the action runs at once and the switch still
  // finishes.
  if (!bar) {
    done();
    return;
  }
  engine::Ref<LoadingController> self(this);
  engine::Tweens::FillAmount(bar, 1, 1.0)
      .OnUpdate([self] {
        LoadingController* popup = self.get();
        if (!popup) return;
        if (engine::Image* image = popup->imgFillAmount.get()) popup->ShowPercent(image->fillAmount);
      })
      .OnComplete(std::move(done));
}
