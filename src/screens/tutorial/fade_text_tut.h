#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"

// Makes a tutorial text blink while enabled: the group's alpha from 1 to 0
// and back, 1.5 s each way, without end. Disabling kills the blink; the next
// enabling starts again at full alpha.
class FadeTextTut : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Sequence mySequence;

  JSON_FIELDS_BEGIN(FadeTextTut)
  JSON_FIELD(canvasGroup)
  JSON_FIELDS_END

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
