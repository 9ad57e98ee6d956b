#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

// A card of the shop's row. Cards appear and disappear with a scale
// animation that waits `timeDelayShow` first; both run in real time.
class BundleBase : public engine::Component {
 public:
  engine::Ref<engine::Object> root;  // the card's visible part
  float timeDelayShow = 0;

  JSON_FIELDS_BEGIN(BundleBase)
  JSON_FIELD(root)
  JSON_FIELD(timeDelayShow)
  JSON_FIELDS_END

  // Hidden at 0.6, then after the wait shown and scaled 1.05, 0.98, 1 (0.2 s each).
  virtual void PlayShowAnim();
  // After the wait scaled 1.1, then 0.6 (0.2 s each), then hidden.
  virtual void PlayHideAnim();

 private:
  void StopAnims();
};
