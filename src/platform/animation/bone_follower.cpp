/*
 * Takes the bone's posed position to world space and back into the parent's space, so follower and
 * skeleton need not share a parent.
 */
#include "platform/animation/bone_follower.h"

#include "platform/engine/object.h"

namespace engine {

bool BoneFollower::Initialize() {
  SkeletonGraphic* skeleton = skeletonGraphic.get();
  if (!skeleton) return false;
  auto bone = skeleton->BonePosition(boneName);
  if (!bone) return false;
  Vector3 world = skeleton->transform()->TransformPoint({bone->x, bone->y, 0});
  Transform* self = transform();
  Transform* parent = self->parent();
  Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  // The followed point is flat, so z stays as it was.
  self->set_localPosition({local.x + offset.x, local.y + offset.y, self->localPosition().z});
  return true;
}

}  // namespace engine
