/*
 * Provides the functions game code calls to start tweens. Most build a value tween from a getter,
 * a setter and an end value, then register it with the current engine's manager under an owner.
 * The manager keeps the core alive, and the caller gets a weak handle. Nothing plays inside these
 * calls: the start value is read at the first update after the delay, so settings and sequence
 * building can follow first.
 */
#include "platform/tween/tweens.h"

#include "platform/engine/object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine::Tweens {

namespace {

EntityId IdOf(const Entity* e) { return e ? e->entityId() : EntityId{}; }

template <class Core>
std::shared_ptr<Core> Register(std::shared_ptr<Core> core, const Entity* owner) {
  // ownerAlive takes an id with index 0 as no owner, so such a tween is not tied to any object's
  // life.
  core->owner = IdOf(owner);
  TweenManager::Current().Add(core);
  return core;
}

// A value tween on a target held by handle: a destroyed target is never
// touched (the tween is killed with it, being its owner).
template <class T, class Target>
Tween Value(Target* target, std::function<T(Target&)> get, std::function<void(Target&, T)> set, T end,
            double duration) {
  auto core = std::make_shared<ValueTween<T>>();
  Ref<Target> ref(target);
  core->getter = [ref, get] {
    // The fallback value only keeps the read valid when the target is gone; the setter then writes
    // nothing.
    Target* t = ref.get();
    return t ? get(*t) : T{};
  };
  core->setter = [ref, set](T v) {
    if (Target* t = ref.get()) set(*t, v);
  };
  core->end = end;
  // A zero duration jumps to the end value on the first update after the delay.
  core->duration = duration < 0 ? 0 : duration;
  return Tween(Register(core, target));
}

}  // namespace

Tween DelayedCall(Entity* owner, double delay, std::function<void()> callback, bool realTime) {
  auto core = std::make_shared<IntervalTween>();
  // The wait is the tween's duration, not its delay, so loops multiply it: 2 seconds with three
  // loops calls back once, at 6. Kill(true) runs the callback at once.
  core->duration = delay < 0 ? 0 : delay;
  core->ease = Ease::Linear;
  core->realTime = realTime;
  // Kept in finish so that a caller's OnComplete adds to the callback, running after it, instead
  // of replacing it.
  core->finish = std::move(callback);
  return Tween(Register(core, owner));
}

// The sequence is registered while still empty and would complete at its first update with a
// duration of 0, so add its items before the next tween step.
Sequence NewSequence(Entity* owner) { return Sequence(Register(std::make_shared<SequenceCore>(), owner)); }

// The start is read when the tween begins, so moves appended to a sequence chain: from x 0, a move
// to 10 and then one to 4 makes the second run from 10 to 4.
Tween Move(Object* target, Vector3 to, double duration) {
  return Value<Vector3, Object>(
      target, [](Object& o) { return o.transform()->position(); },
      [](Object& o, Vector3 v) { o.transform()->set_position(v); }, to, duration);
}

Tween LocalMove(Object* target, Vector3 to, double duration) {
  return Value<Vector3, Object>(
      target, [](Object& o) { return o.transform()->localPosition(); },
      [](Object& o, Vector3 v) { o.transform()->set_localPosition(v); }, to, duration);
}

Tween AnchorPos(Object* target, Vector2 to, double duration) {
  // Done at once, not when the tween starts, because the getter and setter use rectTransform()
  // without a null check.
  MakeRectTransform(target);
  return Value<Vector2, Object>(
      target, [](Object& o) { return o.rectTransform()->anchoredPosition(); },
      [](Object& o, Vector2 v) { o.rectTransform()->set_anchoredPosition(v); }, to, duration);
}

Tween Scale(Object* target, Vector3 to, double duration) {
  return Value<Vector3, Object>(
      target, [](Object& o) { return o.transform()->localScale(); },
      [](Object& o, Vector3 v) { o.transform()->set_localScale(v); }, to, duration);
}

// The angle is interpolated as a plain number, not by the shorter way round: from 350 to 10 it
// turns back through 180.
Tween LocalRotate(Object* target, float angle, double duration) {
  return Value<float, Object>(
      target, [](Object& o) { return o.transform()->localAngle(); },
      [](Object& o, float v) { o.transform()->set_localAngle(v); }, angle, duration);
}

Tween Fade(Graphic* target, float alpha, double duration) {
  return Value<float, Graphic>(
      target, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; }, alpha, duration);
}

Tween Fade(CanvasGroup* target, float alpha, double duration) {
  return Value<float, CanvasGroup>(
      target, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; }, alpha, duration);
}

Tween FillAmount(Image* target, float amount, double duration) {
  return Value<float, Image>(
      target, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.set_fillAmount(v); }, amount, duration);
}

// The getter is called once at the start and the setter on each update, both without a check, so
// neither may be empty. What they capture must outlive the tween; the owner's destruction ends it.
Tween To(Entity* owner, std::function<float()> getter, std::function<void(float)> setter, float end, double duration) {
  auto core = std::make_shared<ValueTween<float>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  core->duration = duration < 0 ? 0 : duration;
  return Tween(Register(core, owner));
}

// Steps are rounded to the nearest integer: from 0 to 10, an eased progress of 0.26 sets 3. The
// setter can get the same number on several updates.
Tween ToInt(Entity* owner, std::function<int()> getter, std::function<void(int)> setter, int end, double duration) {
  auto core = std::make_shared<ValueTween<int>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  core->duration = duration < 0 ? 0 : duration;
  return Tween(Register(core, owner));
}

int Kill(Entity* owner, bool complete) {
  // A null owner matches nothing, so tweens registered without an owner cannot be killed through
  // here.
  if (!owner) return 0;
  return TweenManager::Current().KillByOwner(owner->entityId(), complete);
}

size_t ActiveCount() { return TweenManager::Current().activeCount(); }

}  // namespace engine::Tweens
