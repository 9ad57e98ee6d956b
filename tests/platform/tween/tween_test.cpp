/*
 * Checks the timing and callback order of tweens by running short scripts against an engine
 * stepped in frames of 0.1 s. Callbacks append time-stamped notes to a journal, and a table pairs
 * each script with the exact journal it must leave, so a wrong order, a wrong time and a missing
 * or extra call all fail the same comparison. The loop after the table restarts the engine, makes
 * a new target and clears the journal before each script. A separate test samples the easing
 * curves directly.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

using engine::Tween;
using engine::Tweens::DelayedCall;
using engine::Tweens::LocalMove;
using Journal = std::vector<std::string>;

namespace {

// The members are public because the scenario lambdas reach them through a plain TweenTest&.
// TEST_F bodies live in a derived class, and protected access through a base reference would not
// compile there.
class TweenTest : public testing_support::EngineTest {
 public:
  engine::Object* target = nullptr;
  Journal journal;

  void SetUp() override { target = engine::NewObject("Target"); }
  // Every note is stamped with the real time, in tenths of a second.
  void Note(const std::string& what) {
    char at[32];
    // One decimal absorbs the error of adding 0.1 repeatedly, so 0.30000000000000004 still prints
    // as @0.3. Unscaled time keeps the stamps moving when a scenario sets the time scale to 0.
    std::snprintf(at, sizeof at, "@%.1f", engine::Time::unscaledTime());
    journal.push_back(what + at);
  }
  // The stamp is taken when the returned function runs, not when it is made. It holds its own copy
  // of the text but a bare pointer to the fixture.
  std::function<void()> Noting(std::string what) {
    return [this, what] { Note(what); };
  }
  void NoteX(const std::string& what) {
    char x[32];
    std::snprintf(x, sizeof x, "=%.2f", target->transform()->localPosition().x);
    Note(what + x);
  }
  // Frames of 0.1 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(0.1);
  }
  // Linear is set explicitly because the default ease is OutQuad, which would put a move from 0 to
  // 10 at 7.5 rather than 5 halfway through.
  Tween MoveX(float to, double duration) {
    return LocalMove(target, {to, 0, 0}, duration).SetEase(engine::Ease::Linear);
  }
};

struct Scenario {
  const char* name;
  std::function<void(TweenTest&)> run;
  Journal expected;
};

TEST_F(TweenTest, Behaviours) {
  const Scenario scenarios[] = {
      {"a delayed call runs once its delay has passed",
       [](TweenTest& t) {
         DelayedCall(t.target, 1.0, t.Noting("call")).OnComplete(t.Noting("completed"));
         t.Frames(15);
       },
       {"call@1.0", "completed@1.0"}},
      {"time counts from the frame that made the tween",
       [](TweenTest& t) {
         t.Frames(3);
         // Made at 0.3, so the call is due at 0.3 + 0.5 = 0.8.
         DelayedCall(t.target, 0.5, t.Noting("call"));
         t.Frames(10);
       },
       {"call@0.8"}},
      {"a sequence plays its steps in order with their callbacks",
       [](TweenTest& t) {
         t.Frames(1);
         auto seq = engine::Tweens::NewSequence(t.target);
         // The sequence is made at 0.1 and first updated at 0.2, hence the start stamp. The move
         // ends at 0.1 + 0.5 = 0.6, and the callback follows in that same frame.
         seq.Append(t.MoveX(10, 0.5).OnStart(t.Noting("move.start")).OnComplete(t.Noting("move.done")));
         seq.AppendCallback(t.Noting("callback"));
         seq.AppendInterval(0.2);
         seq.Append(DelayedCall(t.target, 0.3, t.Noting("wait.done")).OnStart(t.Noting("wait.start")));
         // Join runs this beside the step appended last, not after it: both begin at 0.8, this one
         // ends at 0.9 and the wait at 1.1, which also ends the sequence.
         seq.Join(engine::Tweens::Scale(t.target, {2, 2, 1}, 0.1).OnComplete(t.Noting("joined.done")));
         seq.OnComplete(t.Noting("sequence.done"));
         t.Frames(15);
       },
       {"move.start@0.2", "move.done@0.6", "callback@0.6", "wait.start@0.8", "joined.done@0.9", "wait.done@1.1",
        "sequence.done@1.1"}},
      {"the next move of a sequence starts where the previous one ended",
       [](TweenTest& t) {
         auto seq = engine::Tweens::NewSequence(t.target);
         // At 0.3 the second move is halfway from 10 to 20, so x is 15. Had it taken its start
         // when it was built, it would have run from 0.
         seq.Append(t.MoveX(10, 0.2)).Append(t.MoveX(20, 0.2).OnStart([&t] { t.NoteX("second.start"); }));
         t.Frames(3);
         t.NoteX("x");
       },
       {"second.start=10.00@0.2", "x=15.00@0.3"}},
      {"a paused move resumes with its remaining time",
       [](TweenTest& t) {
         Tween move = t.MoveX(10, 1.0).OnComplete(t.Noting("done"));
         t.Frames(5);
         move.Pause();
         t.NoteX("paused");
         t.Frames(5);
         t.NoteX("still");
         // Pausing ends IsPlaying but not IsActive, so the handle can still be played again.
         if (!move.IsPlaying() && move.IsActive()) t.Note("inactive-but-alive");
         move.Play();
         t.Frames(5);
       },
       {"paused=5.00@0.5", "still=5.00@1.0", "inactive-but-alive@1.0", "done@1.5"}},
      {"killing stops without completion, unless asked",
       [](TweenTest& t) {
         Tween move = t.MoveX(10, 1.0).OnComplete(t.Noting("done"));
         t.Frames(3);
         move.Kill();
         t.Frames(10);
         t.NoteX(move.IsActive() ? "active" : "killed");
         Tween other = DelayedCall(t.target, 5, t.Noting("completed-at-once"));
         // The callback runs inside Kill itself: no frame follows, and the stamp stays at 1.3.
         other.Kill(true);
       },
       {"killed=3.00@1.3", "completed-at-once@1.3"}},
      {"a destroyed owner's tweens die silently",
       [](TweenTest& t) {
         engine::Object* doomed = engine::NewObject("Doomed");
         Tween call = DelayedCall(doomed, 0.5, t.Noting("never"));
         auto seq = engine::Tweens::NewSequence(t.target);
         // Only this step belongs to the doomed object; the sequence belongs to the live target.
         // The dead step keeps its 0.4 s slot, so the callback comes at 0.4 and not at 0.2, when
         // the object goes.
         seq.Append(LocalMove(doomed, {5, 0, 0}, 0.4).OnComplete(t.Noting("never-either")));
         seq.AppendCallback(t.Noting("sequence.goes.on"));
         t.Frames(2);
         engine::Destroy(doomed);
         t.Frames(8);
         if (!call.IsActive()) t.Note("call.inactive");
       },
       {"sequence.goes.on@0.4", "call.inactive@1.0"}},
      {"a real-time tween runs while game time stands still",
       [](TweenTest& t) {
         engine::Time::setTimeScale(0);
         DelayedCall(t.target, 0.5, t.Noting("game"));
         // The last argument selects real time. The other call gains nothing during the first ten
         // frames and needs 0.5 s more once the scale is back, so it lands at 1.5.
         DelayedCall(t.target, 0.5, t.Noting("real"), true);
         t.Frames(10);
         engine::Time::setTimeScale(1);
         t.Frames(5);
       },
       {"real@0.5", "game@1.5"}},
      {"an endless loop repeats until killed",
       [](TweenTest& t) {
         float v = 0;
         Tween loop = engine::Tweens::To(
                          t.target, [&v] { return v; }, [&v](float x) { v = x; }, 1, 0.3)
                          .SetLoops(-1)
                          .OnStepComplete(t.Noting("loop"));
         t.Frames(10);
         if (loop.IsActive()) t.Note("still.active");
         // The getter and setter refer to the local v, so the loop has to end before this lambda
         // returns.
         loop.Kill();
       },
       {"loop@0.3", "loop@0.6", "loop@0.9", "still.active@1.0"}},
      {"a yoyo loop plays every other loop backwards",
       [](TweenTest& t) {
         // Each loop takes 0.4 s. At 0.6 the second is halfway back from 10, at 5, and it
         // completes at 0.8 where the move began.
         t.MoveX(10, 0.4).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&t] { t.NoteX("done"); });
         t.Frames(6);
         t.NoteX("back.half");
         t.Frames(2);
       },
       {"back.half=5.00@0.6", "done=0.00@0.8"}},
      {"changing the time scale of a running tween stretches the rest",
       [](TweenTest& t) {
         Tween call = DelayedCall(t.target, 1.0, t.Noting("call"));
         t.Frames(5);
         // Half of the delay is left, and at half speed those 0.5 s take 1.0 s: 0.5 + 1.0 = 1.5.
         call.set_timeScale(0.5f);
         t.Frames(15);
       },
       {"call@1.5"}},
      {"the start value is read at the first update, not at creation",
       [](TweenTest& t) {
         t.MoveX(10, 1.0);
         t.target->transform()->set_localPosition({6, 0, 0});
         // Halfway from 6 to 10 is 8; a start value read at creation would give 5.
         t.Frames(5);
         t.NoteX("x");
       },
       {"x=8.00@0.5"}},
      {"a delay holds the start, and the start value, back",
       [](TweenTest& t) {
         t.MoveX(10, 0.5).SetDelay(0.5).OnStart([&t] { t.NoteX("start"); });
         t.Frames(2);
         t.target->transform()->set_localPosition({4, 0, 0});
         // At 0.8 the move has run 0.3 of its 0.5 s: 4 + 0.6 * 6 = 7.6.
         t.Frames(6);
         t.NoteX("x");
       },
       {"start=4.00@0.5", "x=7.60@0.8"}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // Each scenario runs in a fresh engine, from time 0.
    Restart();
    // The object made in SetUp belonged to the engine before the restart, so the pointer must be
    // replaced before a script uses it.
    target = engine::NewObject("Target");
    journal.clear();
    s.run(*this);
    EXPECT_EQ(journal, s.expected);
  }
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndBackCurvesOvershoot) {
  using engine::Ease;
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
    // An absolute tolerance is used because EXPECT_FLOAT_EQ scales its own with the values and
    // leaves almost none around 0.
    EXPECT_NEAR(engine::Evaluate(e, 0), 0, 1e-6);
    EXPECT_NEAR(engine::Evaluate(e, 1), 1, 1e-6);
  }
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_LT(engine::Evaluate(Ease::InBack, 0.3f), 0) << "pulls back first";
  EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1) << "overshoots before settling";
  EXPECT_NEAR(engine::Evaluate(Ease::InOutBack, 0.5f), 0.5f, 1e-6);
  // Pins the ease that tweens get without a SetEase call; changing it would alter the motion of
  // all of them.
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
