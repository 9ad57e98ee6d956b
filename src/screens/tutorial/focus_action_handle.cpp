/*
 * Turns presses on a focus frame into a delayed single tap or an immediate double tap for
 * UIFocusHelper.
 */
#include "screens/tutorial/focus_action_handle.h"

#include "foundation/utils/behaviour_extensions.h"
#include "platform/engine/time.h"
#include "platform/templates/component_registry.h"
#include "screens/tutorial/ui_focus_helper.h"

ENGINE_REGISTER_COMPONENT(FocusActionHandle);

void FocusActionHandle::OnPointerDown(engine::PointerEventData&) {
  // The routine belongs to this component and ends with it.
  BehaviourExtensions::InvokeSafe(
      this, [this] { SingleTap(); }, timeBetweenTaps);
  const auto now = static_cast<float>(engine::Time::time());
  if (doubleTapInitialized) {
    // With the default 0.25, presses at 10.0 and 10.2 are 0.2 apart and make a double tap.
    if (now - firstTapTime < timeBetweenTaps) {
      StopAllCoroutines();  // both scheduled single taps
      DoubleTap();
    }
    return;
  }
  doubleTapInitialized = true;
  firstTapTime = now;
}

void FocusActionHandle::SingleTap() {
  // Cleared before the action runs, so the next press opens a new pair.
  doubleTapInitialized = false;
  UIFocusHelper::Instance()->InputClickController_OnSingleTap(focusIndex);
}

void FocusActionHandle::DoubleTap() {
  doubleTapInitialized = false;
  UIFocusHelper::Instance()->InputClickController_OnDoubleTap(focusIndex);
}
