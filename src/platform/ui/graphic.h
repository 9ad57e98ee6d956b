#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/graphics/material.h"
#include "platform/json/record.h"
#include "platform/ui/draw_item.h"

namespace engine {

class Canvas;

// Base of everything drawn on a canvas: a colour, whether the pointer hits
// it, and a material. Graphics outside any canvas are not drawn.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  // Nothing: the default material.
  std::shared_ptr<Material> material;

  JSON_FIELDS_BEGIN(Graphic)
  JSON_FIELD(color)
  JSON_FIELD(raycastTarget)
  JSON_FIELD(material)
  JSON_FIELDS_END

  // The material to change: a graphic without one gets its own default
  // material here, so that changing it never changes another graphic.
  Material& GetMaterial();
  // The nearest canvas among the object and its ancestors.
  Canvas* canvas() const;

  // Fills the kind-specific part of a draw item.
  virtual void Describe(DrawItem& item) const = 0;

 protected:
  void Awake() override;
};

}  // namespace engine
