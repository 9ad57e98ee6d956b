/*
 * Connects the OK button, when present, to the popup's hide animation on the first frame.
 */
#include "screens/popups/ui_coming_soon.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(UIComingSoon);

void UIComingSoon::InitEvents() {
  if (engine::Button* b = btnOk.get()) b->onClick.AddListener(engine::Action<>(this, &UIComingSoon::ClickOk));
}
