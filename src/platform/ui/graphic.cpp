/*
 * Gives a graphic its rect transform on waking, creates its material on first request and looks up
 * its nearest canvas anew on each call.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() { MakeRectTransform(gameObject()); }

Material& Graphic::GetMaterial() {
  if (!material) material = std::make_shared<Material>();
  return *material;
}

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

}  // namespace engine
