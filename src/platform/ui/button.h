#pragma once

#include "platform/engine/entity.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

// A button: its listeners run on a click while it can be used.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  JSON_FIELDS_BEGIN(Button)
  JSON_BASE(Selectable)
  JSON_FIELDS_END

  // A click as the player makes it (tests and the input layer): runs the
  // listeners when the button can be used; true when they ran.
  bool Click();
  void OnPointerClick(PointerEventData& data) override { Click(); }
};

// Adds `target`'s `method` to the listeners of the referenced button, when
// the reference is set (templates may leave a button out).
template <class C>
void AddClick(const Ref<Button>& button, C* target, void (C::*method)()) {
  if (Button* b = button.get()) b->onClick.AddListener(Action<>(target, method));
}

// Runs its listeners when a pointer goes down on its object's rect (or a
// graphic below it). Works on any rect, button or not.
class PointerDownTrigger : public Component, public IPointerDownHandler {
 public:
  UIEvent<const PointerEventData&> onPointerDown;
  void OnPointerDown(PointerEventData& data) override { onPointerDown.Invoke(data); }
};

}  // namespace engine
