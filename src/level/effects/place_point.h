#pragma once

#include "platform/core/math.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace GamePlay {

// The world point of `place` as seen in the world of `space`: the same point
// when both are drawn through one camera (or are both on screen overlays),
// else the point under the same spot of the screen, so an effect on the
// in-level canvas meets a guest drawn by the floor's camera.
engine::Vector3 PlacePoint(const engine::Transform* place, const engine::Object* space);

}  // namespace GamePlay
