/*
 * Turns four optional markers into camera limits: the left and right ones give their world x, the
 * top and bottom ones their world y. Positions are read on each call, so a moved marker counts
 * from the next call on.
 */
#include "map/world/world_map_item.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(WorldMapItem);

namespace {

float X(const engine::Ref<engine::Object>& marker, float fallback) {
  const engine::Object* o = marker.get();
  return o ? o->transform()->position().x : fallback;
}
float Y(const engine::Ref<engine::Object>& marker, float fallback) {
  const engine::Object* o = marker.get();
  return o ? o->transform()->position().y : fallback;
}

}  // namespace

float WorldMapItem::leftLimit() const { return X(objLeft, -11); }
float WorldMapItem::rightLimit() const { return X(objRight, 11); }
float WorldMapItem::topLimit() const { return Y(objTop, 11); }
float WorldMapItem::bottomLimit() const { return Y(objBottom, -11); }
