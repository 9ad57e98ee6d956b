#pragma once

#include <memory>

#include "platform/graphics/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

// A sprite (or a plain coloured rectangle without one). A filled image shows
// `fillAmount` (0 to 1) of itself, grown by `fillMethod` from `fillOrigin`.
class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  JSON_FIELDS_BEGIN(Image)
  JSON_BASE(Graphic)
  JSON_FIELD(sprite)
  JSON_FIELD(type)
  JSON_FIELD(fillMethod)
  JSON_FIELD(fillAmount)
  JSON_FIELD(fillOrigin)
  JSON_FIELD(fillClockwise)
  JSON_FIELD(preserveAspect)
  JSON_FIELDS_END

  void set_fillAmount(float value) { fillAmount = math::Clamp01(value); }
  // Sizes the rect to the sprite's pixel size.
  void SetNativeSize();

  void Describe(DrawItem& item) const override;
};

}  // namespace engine
