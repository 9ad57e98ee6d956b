/*
 * Derives world values by walking up the parent chain on each call; nothing is cached, so a
 * changed local value shows at the next read. For points, x and y go through the combined 2D
 * matrix while depth is summed apart from it. Setting a world position converts it back to a local
 * one through the parent.
 */
#include "platform/engine/transform.h"

#include <cmath>

#include "platform/engine/object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* p = object_ ? object_->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

Affine2D Transform::localToWorld() const {
  Affine2D m = localMatrix();
  // Each parent's matrix goes on the left, so a point passes through the object's own matrix first
  // and the root's last.
  for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

float Transform::worldZ() const {
  float z = localPosition().z;
  for (Transform* p = parent(); p; p = p->parent()) z += p->localPosition().z;
  return z;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition();
  return p->TransformPoint(localPosition());
}

void Transform::set_position(Vector3 world) {
  Transform* p = parent();
  set_localPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::angle() const {
  float a = localAngle_;
  // The sum is not wrapped: 270 under a parent at 180 gives 450.
  for (Transform* p = parent(); p; p = p->parent()) a += p->localAngle_;
  return a;
}

Vector3 Transform::lossyScale() const {
  Affine2D m = localToWorld();
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  // A negative determinant means the matrix mirrors, but the lengths above cannot tell which axis
  // was flipped, so x takes the sign: a root scaled (1, -1) without rotation reads as (-1, 1).
  if (m.determinant() < 0) sx = -sx;
  float sz = localScale().z;
  for (Transform* p = parent(); p; p = p->parent()) sz *= p->localScale().z;
  return {sx, sy, sz};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector2 p = localToWorld().Apply(local.xy());
  return {p.x, p.y, worldZ() + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector2 p = worldToLocal().Apply(world.xy());
  return {p.x, p.y, world.z - worldZ()};
}

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector2 v = localToWorld().ApplyVector(local.xy());
  return {v.x, v.y, local.z};
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Vector2 v = worldToLocal().ApplyVector(world.xy());
  return {v.x, v.y, world.z};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (!object_) return;
  // These depend on the parent chain, so they must be read before the object moves.
  Vector3 worldPos = position();
  float worldAngle = angle();
  Vector3 worldScale = lossyScale();
  object_->SetParent(newParent ? newParent->gameObject() : nullptr);
  // If the object did not end up under the requested parent, its local values stay untouched.
  if (!worldPositionStays || object_->parent() != (newParent ? newParent->gameObject() : nullptr)) return;
  Transform* p = parent();
  float parentAngle = p ? p->angle() : 0;
  Vector3 parentScale = p ? p->lossyScale() : Vector3::one();
  localAngle_ = worldAngle - parentAngle;
  // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale cannot be divided
  // out, so the world value is used as it is.
  auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
  set_localScale(
      {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y), divide(worldScale.z, parentScale.z)});
  set_position(worldPos);
}

void Transform::CopyFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localScale_ = other.localScale_;
  localAngle_ = other.localAngle_;
}

}  // namespace engine
