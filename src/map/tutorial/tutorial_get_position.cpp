/*
 * Finds the world point at which a tutorial centres its focus hole.
 */
#include "map/tutorial/tutorial_get_position.h"

#include "platform/templates/component_registry.h"
#include "platform/ui/rect_transform.h"

ENGINE_REGISTER_COMPONENT(TutorialGetPosition);

engine::Vector3 TutorialGetPosition::GetWorldPos() const {
  engine::Transform* t = transform();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal: (0, 0) and (100, 40) give (50, 20).
    return (corners[0] + corners[2]) * 0.5f;
  }
  return t->position();
}
