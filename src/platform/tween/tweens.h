#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/engine/entity.h"
#include "platform/tween/tween.h"

namespace engine {

class Object;
class Graphic;
class CanvasGroup;
class Image;

// Making tweens. Every tween has an owner (the object or component it
// animates, or the one that asked for it) and is killed without callbacks
// when the owner is destroyed. Moves, scales and fades start from the value
// the target has when the tween first updates. The easing is kDefaultEase
// unless set; the time is game time unless SetUpdate(true).
namespace Tweens {

// Runs `callback` after `delay` seconds (a tween: it can be paused, killed
// and scaled like any other).
Tween DelayedCall(Entity* owner, double delay, std::function<void()> callback, bool realTime = false);
Sequence NewSequence(Entity* owner);

Tween Move(Object* target, Vector3 to, double duration);
Tween LocalMove(Object* target, Vector3 to, double duration);
// The rect transform's anchored position.
Tween AnchorPos(Object* target, Vector2 to, double duration);
Tween Scale(Object* target, Vector3 to, double duration);
// The local angle about the view axis, in degrees.
Tween LocalRotate(Object* target, float angle, double duration);
Tween Fade(Graphic* target, float alpha, double duration);
Tween Fade(CanvasGroup* target, float alpha, double duration);
Tween FillAmount(Image* target, float amount, double duration);
// A plain value through a getter and a setter (OnUpdate to react).
Tween To(Entity* owner, std::function<float()> getter, std::function<void(float)> setter, float end, double duration);
Tween ToInt(Entity* owner, std::function<int()> getter, std::function<void(int)> setter, int end, double duration);

// Kills every tween owned by `owner`; the count killed.
int Kill(Entity* owner, bool complete = false);
// Tweens that are not finished or killed (sequences count once).
size_t ActiveCount();

}  // namespace Tweens

}  // namespace engine
