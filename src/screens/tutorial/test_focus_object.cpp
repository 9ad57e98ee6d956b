/*
 * Opens one focus hole at this object's position through UIFocusHelper.
 */
#include "screens/tutorial/test_focus_object.h"

#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "screens/tutorial/ui_focus_helper.h"

ENGINE_REGISTER_COMPONENT(TestFocusObject);

void TestFocusObject::Start() {
  // AddOneFocus keeps holes already open; a delay of 0 places this one at once.
  UIFocusHelper::Instance()->AddOneFocus(focusType, transform()->position(), size, true, handAnim, nullptr, nullptr,
                                         nullptr, nullptr, UIFocusHandDirection::BOTTOM_RIGHT, 0);
}
