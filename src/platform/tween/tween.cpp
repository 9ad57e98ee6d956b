/*
 * Implements the handles that configure, control and build tweens. A handle holds a weak pointer,
 * so its calls lock the core first, and setters and controls do nothing once it is gone or killed.
 * Sequence methods work out a start time and add an entry to the sequence core, which drives the
 * child from then on. Building must be done before the sequence starts.
 */
#include "platform/tween/tween.h"

#include "platform/core/log.h"
#include "platform/tween/tween_manager.h"

namespace engine {

namespace {
// The caller's `hold` keeps the core alive while the raw pointer is in use, even if a callback
// makes the manager drop it.
TweenCore* Live(const std::weak_ptr<TweenCore>& w, std::shared_ptr<TweenCore>& hold) {
  hold = w.lock();
  return hold && !hold->killed ? hold.get() : nullptr;
}
}  // namespace

bool Tween::IsActive() const {
  std::shared_ptr<TweenCore> h;
  return Live(core_, h) != nullptr;
}

bool Tween::IsPlaying() const {
  std::shared_ptr<TweenCore> h;
  TweenCore* c = Live(core_, h);
  return c && c->playing && !c->complete;
}

// Does not go through Live, because completing also sets killed. It reads true only while
// something still holds the core.
bool Tween::IsComplete() const {
  auto c = core_.lock();
  return c && c->complete;
}

#define WITH_CORE(body)                    \
  std::shared_ptr<TweenCore> hold_;        \
  if (TweenCore* c = Live(core_, hold_)) { \
    body;                                  \
  }                                        \
  return *this;

Tween& Tween::SetEase(Ease ease){WITH_CORE(c->ease = ease)} Tween& Tween::SetDelay(double seconds) {
  // Advance counts down delayLeft while a sequence reads delay, so both are set together.
  WITH_CORE(if (!c->started) c->delay = c->delayLeft = seconds < 0 ? 0 : seconds)
}
// A count of 0 plays once, and any negative count is endless.
Tween& Tween::SetLoops(int loops, LoopType type) { WITH_CORE(c->loops = loops == 0 ? 1 : loops; c->loopType = type) }
Tween& Tween::SetUpdate(bool realTime){
    WITH_CORE(c->realTime = realTime)} Tween& Tween::OnStart(std::function<void()> fn){
    WITH_CORE(c->onStart = std::move(fn))} Tween& Tween::OnUpdate(std::function<void()> fn){
    WITH_CORE(c->onUpdate = std::move(fn))} Tween& Tween::OnStepComplete(std::function<void()> fn){
    WITH_CORE(c->onStepComplete = std::move(fn))} Tween& Tween::OnComplete(std::function<void()> fn) {
  WITH_CORE(c->onComplete = std::move(fn))
}

#undef WITH_CORE

float Tween::timeScale() const {
  auto c = core_.lock();
  return c ? c->timeScale : 1;
}

void Tween::set_timeScale(float scale) {
  std::shared_ptr<TweenCore> h;
  if (TweenCore* c = Live(core_, h)) c->timeScale = scale < 0 ? 0 : scale;
}

void Tween::Play() {
  std::shared_ptr<TweenCore> h;
  if (TweenCore* c = Live(core_, h)) c->playing = true;
}

void Tween::Pause() {
  std::shared_ptr<TweenCore> h;
  if (TweenCore* c = Live(core_, h)) c->playing = false;
}

void Tween::Kill(bool complete) {
  std::shared_ptr<TweenCore> h;
  TweenCore* c = Live(core_, h);
  if (!c) return;
  // A nested tween is only marked killed, even with `complete`; its sequence then skips it at the
  // next Apply.
  if (complete && !c->nested)
    c->Complete();
  else
    c->killed = true;
}

double Tween::Duration(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  return includeLoops ? c->totalDuration() : c->duration;
}

double Tween::Elapsed() const {
  auto c = core_.lock();
  return c ? c->elapsed : 0;
}

std::shared_ptr<SequenceCore> Sequence::seq() const {
  auto c = core_.lock();
  if (!c || c->killed || !c->isSequence()) return nullptr;
  return std::static_pointer_cast<SequenceCore>(c);
}

void Sequence::Put(double at, const Tween& tween) {
  auto s = seq();
  auto t = tween.core();
  if (!s || !t || t->killed) return;
  if (s->started || t->started || t->nested || t.get() == s.get()) {
    Log::Error("A tween can join a sequence only before either has started, and only once.");
    return;
  }
  // From here the manager skips and drops the child, and the sequence's entry keeps it alive.
  t->nested = true;
  t->delayLeft = t->delay;
  s->Add(SequenceCore::Entry::Of(at, t));
}

Sequence& Sequence::Append(const Tween& tween) {
  // End() is the latest end of all entries, not of the last one added: after a 1 s tween at 0 and
  // a 2 s tween inserted at 0.5, this starts at 2.5.
  if (auto s = seq()) Put(s->End(), tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto s = seq()) Put(s->lastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
  Put(at < 0 ? 0 : at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (auto s = seq(); s && !s->started) s->Add(SequenceCore::Entry::Interval(s->End(), seconds < 0 ? 0 : seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto s = seq(); s && !s->started) s->Add(SequenceCore::Entry::Call(s->End(), std::move(callback)));
  return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
  if (auto s = seq(); s && !s->started) {
    // Add moves lastStart, so it is put back: a later Join still lines up with the item before
    // this callback.
    double last = s->lastStart;
    s->Add(SequenceCore::Entry::Call(at < 0 ? 0 : at, std::move(callback)));
    s->lastStart = last;
  }
  return *this;
}

}  // namespace engine
