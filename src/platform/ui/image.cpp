/*
 * Copies an image's settings into a draw item and fits its rect to its sprite, doing nothing when
 * either is absent.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
}

void Image::Describe(DrawItem& item) const {
  item.kind = DrawItem::Kind::Image;
  item.sprite = sprite;
  item.imageType = type;
  item.fillMethod = fillMethod;
  // The public field can be set without the clamping setter, so the range is enforced here too.
  item.fillAmount = math::Clamp01(fillAmount);
  item.fillOrigin = fillOrigin;
  item.fillClockwise = fillClockwise;
  item.preserveAspect = preserveAspect;
  item.material = material;
}

}  // namespace engine
