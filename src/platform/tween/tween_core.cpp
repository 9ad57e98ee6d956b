/*
 * Holds the playback rules of tweens and sequences. Advance turns a time step into delay, start,
 * loops and completion, calling the virtual Startup and Apply for the actual effect. A sequence's
 * Apply does the same for its children from its own loop time, without calling their Advance, so a
 * child's pause flag and time scale play no part. Callbacks may kill the tween, hence the repeated
 * checks of killed.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TweenCore::Advance(double d) {
  if (killed || complete || !playing) return;
  if (delayLeft > 0) {
    if (d + kEpsilon < delayLeft) {
      delayLeft -= d;
      return;
    }
    // Time left over from the delay goes into the tween: with 0.1 left and a step of 0.25, it
    // plays 0.15 at once.
    d = std::max(0.0, d - delayLeft);
    delayLeft = 0;
  }
  if (!started) {
    started = true;
    Startup();
    Run(onStart);
    if (killed) return;
  }
  double target = elapsed + d;
  // One pass per loop boundary crossed. With duration 0.5, three loops and elapsed 0.4, a step of
  // 0.7 gives target 1.1: two passes end loops at 0.5 and 1.0, then the third shows 0.1 of the
  // last loop.
  for (;;) {
    if (killed) return;
    double loopEnd = (completedLoops + 1) * duration;
    bool backwards = loopType == LoopType::Yoyo && !isSequence() && completedLoops % 2 == 1;
    if (duration > 0 && target + kEpsilon < loopEnd) {
      elapsed = target;
      Apply(target - completedLoops * duration, backwards);
      Run(onUpdate);
      return;
    }
    Apply(duration, backwards);
    elapsed = loopEnd;
    ++completedLoops;
    Run(onUpdate);
    Run(onStepComplete);
    if (killed) return;
    if (loops >= 0 && completedLoops >= loops) {
      // complete is set first so that a callback calling Kill(true) cannot complete it again;
      // killed comes last because Run skips callbacks once it is set.
      complete = true;
      Run(finish);
      Run(onComplete);
      killed = true;
      return;
    }
    if (duration <= 0) return;  // an endless loop of nothing: once per update
    OnLoopRestart();
  }
}

void TweenCore::Complete() {
  if (killed || complete) return;
  if (!started) {
    started = true;
    Startup();
    Run(onStart);
  }
  // Shows the end of the loop in progress; the remaining delay and later loops are skipped,
  // without onUpdate or onStepComplete.
  Apply(duration, loopType == LoopType::Yoyo && !isSequence() && completedLoops % 2 == 1);
  complete = true;
  Run(finish);
  Run(onComplete);
  killed = true;
}

double SequenceCore::End() const {
  double end = 0;
  for (const Entry& e : entries) {
    double span = e.tween ? e.tween->delay + e.tween->totalDuration() : e.length;
    end = std::max(end, e.at + span);
  }
  return end;
}

void SequenceCore::Add(Entry entry) {
  lastStart = entry.at;
  entries.push_back(std::move(entry));
  duration = End();
}

void SequenceCore::Apply(double t, bool) {
  // Entries run in the order they were added, not by time. References into the list hold during
  // callbacks because Sequence adds nothing once started is set.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (killed) return;
    Entry& e = entries[i];
    if (e.done) continue;
    if (!e.tween) {
      if (t + kEpsilon < e.at) continue;
      e.done = true;
      if (e.callback) e.callback();
      continue;
    }
    TweenCore& c = *e.tween;
    double start = e.at + c.delay;
    if (t + kEpsilon < start) continue;
    if (c.killed || !c.ownerAlive()) {  // killed, or its target is gone: it drops out silently
      e.done = true;
      continue;
    }
    if (!e.entered) {
      e.entered = true;
      if (!c.started) {
        c.started = true;
        c.Startup();
      }
      if (c.onStart) c.onStart();
      if (killed) return;
    }
    double span = c.totalDuration();
    double local = std::min(t - start, span);
    bool finished = local + kEpsilon >= span;
    int loop = 0;
    double within = local;
    if (c.duration > 0) {
      // With duration 0.5 and three loops, local 0.7 is loop 1 at 0.2, which a yoyo plays
      // backwards. When finished, the last loop is shown at its full length instead of loop 3 at
      // 0.
      loop = finished ? std::max(0, c.loops - 1) : static_cast<int>(std::floor(local / c.duration));
      within = finished ? c.duration : local - loop * c.duration;
    }
    c.Apply(within, c.loopType == LoopType::Yoyo && loop % 2 == 1);
    if (c.onUpdate) c.onUpdate();
    if (finished) {
      e.done = true;
      if (c.finish) c.finish();
      if (killed) return;
      if (c.onComplete) c.onComplete();
    }
  }
}

// Children keep `started`, so a new loop replays them from their first start values while their
// onStart runs again.
void SequenceCore::OnLoopRestart() {
  for (Entry& e : entries) {
    e.entered = false;
    e.done = false;
  }
}

}  // namespace engine
