#pragma once

#include <functional>

#include "level/items/interact_item_base.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"

namespace GamePlay {

// An item whose work runs for a work time: the delayed end pauses and
// resumes with the level, and a level reset drops it without its end.
class TimedItem : public InteractItemBase {
 public:
  engine::Tween tweenDoing;

  JSON_FIELDS_BEGIN(TimedItem)
  JSON_BASE(InteractItemBase)
  JSON_FIELDS_END

  void OnPauseGame() override { tweenDoing.Pause(); }
  void OnUnPause() override {
    if (tweenDoing.IsActive() && !tweenDoing.IsPlaying()) tweenDoing.Play();
  }
  void OnResetLevel() override { StopWork(); }
  bool IsWorking() const { return tweenDoing.IsActive(); }

 protected:
  // Ends the work after `seconds`; the end runs only while the item lives.
  void StartWork(float seconds, std::function<void()> onDone);
  void StopWork() {
    tweenDoing.Kill();
    tweenDoing = {};
  }
};

}  // namespace GamePlay
