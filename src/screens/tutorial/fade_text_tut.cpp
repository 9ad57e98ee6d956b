/*
 * Blinks a canvas group for as long as the component is enabled.
 */
#include "screens/tutorial/fade_text_tut.h"

#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT(FadeTextTut);

void FadeTextTut::OnEnable() {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  // A blink killed midway can leave any alpha between 0 and 1.
  group->alpha = 1;
  mySequence = engine::Tweens::NewSequence(group);
  mySequence.Append(engine::Tweens::Fade(group, 0, 1.5)).Append(engine::Tweens::Fade(group, 1, 1.5));
  mySequence.SetLoops(-1);
}

void FadeTextTut::OnDisable() { mySequence.Kill(); }
