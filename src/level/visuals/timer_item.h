#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace GamePlay {

// A radial work timer. Its object is shown only while it runs, and only
// then hears the level's pause, resume and reset.
class TimerItem : public engine::Component {
 public:
  engine::Tween tweenDoing;
  engine::Ref<engine::Image> fillImage;

  JSON_FIELDS_BEGIN(TimerItem)
  JSON_FIELD(fillImage)
  JSON_FIELDS_END

  // Fills from 0 to 1 over `seconds`, then hides and runs `onComplete`.
  void Doing(float seconds, std::function<void()> onComplete);
  void OnPauseGame();
  void OnUnPause();
  // Stops without completing and hides.
  void OnResetLevel();
  bool IsRunning() const { return tweenDoing.IsActive(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace GamePlay
