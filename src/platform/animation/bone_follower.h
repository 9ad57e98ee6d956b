#pragma once

#include <string>

#include "platform/animation/skeleton_graphic.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"

namespace engine {

// Keeps its object on a named bone of a skeleton, every frame, with `offset`
// added to the followed position in the object's parent space.
class BoneFollower : public Component {
 public:
  Ref<SkeletonGraphic> skeletonGraphic;
  std::string boneName;
  Vector2 offset;

  JSON_FIELDS_BEGIN(BoneFollower)
  JSON_FIELD(skeletonGraphic)
  JSON_FIELD(boneName)
  JSON_FIELD(offset)
  JSON_FIELDS_END

  // Looks the bone up again and moves the object there now; false when the
  // skeleton or the bone is missing.
  bool Initialize();

 protected:
  void Update() override { Initialize(); }
};

}  // namespace engine
