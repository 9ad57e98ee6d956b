#pragma once

#include <vector>

#include "platform/core/math.h"

namespace engine {

struct SkeletonData;
class AnimationState;

// Where a bone is in the skeleton's space.
struct BonePose {
  Vector2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vector2 scale{1, 1};
  // A point of the bone's own space in the skeleton's space.
  Vector2 Apply(Vector2 local) const;
};

// The pose of every bone (in the order of `data.bones`) for what the tracks
// play now: each track's animation at its time (a looping one wrapped to its
// duration) moves the bones it has keys for, a later track over an earlier.
// Without tracks the bones stand in the set-up pose.
std::vector<BonePose> PoseSkeleton(const SkeletonData& data, const AnimationState& state);

}  // namespace engine
