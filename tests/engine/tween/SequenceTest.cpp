/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * unit. A test builds the timeline through chained calls, then steps the fixture's engine with
 * Advance and compares positions and callback counts with times worked out by hand. The callbacks
 * capture local counters by reference, which works because the engine is stepped inside the test
 * body. Later tests cover what happens when a target dies, a callback kills its own sequence, or a
 * change comes too late.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;

// Adds two more objects to the fixture's box. Base class members are constructed first, so the
// engine already exists when these are created.
class SequenceTest : public TweenFixture {
 protected:
  Transform* Make(const char* name) { return GameObject::Create(name)->transform(); }
  Transform* a = Make("a");
  Transform* b = Make("b");
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackPlaceItemsOnTheTimeline) {
  Transform* c = Make("c");
  double firedAt = -1;
  int done = 0;
  // Append and AppendInterval start at the current end of the timeline, while Join starts together
  // with the tween appended before it. Insert takes an absolute time and here ends before the
  // timeline does, so the length stays 1 + 0.5 + 1 = 2.5.
  SequenceRef s = Tweens::Sequence()
                      .Append(DOMoveX(a, 1, 1.0f))         // 0 .. 1
                      .Join(DOMoveX(b, 1, 0.5f))           // 0 .. 0.5
                      .AppendInterval(0.5f)                // .. 1.5
                      .AppendCallback([&] { firedAt = Time::time(); })
                      .Append(DOMoveX(c, 1, 1.0f))         // 1.5 .. 2.5
                      .Insert(0.25f, DOMoveY(a, 1, 0.5f))  // 0.25 .. 0.75
                      .OnComplete([&] { ++done; });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Advance(0.5f);
  EXPECT_VEC3_NEAR(a->position(), 0.5f, 0.5f, 0);
  EXPECT_EQ(b->position().x, 1);
  EXPECT_EQ(c->position().x, 0);
  // Now at 1.25, inside the pause: both tweens of a are over, and the callback at 1.5 is still to
  // come.
  Advance(0.75f);
  EXPECT_EQ(a->position(), Vec3(1, 1, 0));
  EXPECT_EQ(firedAt, -1);
  Advance(0.25f);
  EXPECT_DOUBLE_EQ(firedAt, 1.5);
  Advance(0.5f);
  EXPECT_NEAR(c->position().x, 0.5f, 1e-5f);
  EXPECT_EQ(done, 0);
  Advance(0.5f);
  EXPECT_EQ(c->position().x, 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EachTweenReadsItsStartWhenTheSequenceReachesIt) {
  t->SetLocalPosition(Vec3(0, 1, 0));
  // Up by two and back down, the way a mold flips.
  Tweens::Sequence().Append(DOLocalMoveY(t, 3, 0.5f)).Append(DOLocalMoveY(t, 0, 0.5f));
  // The first move runs from 1 to 3, so half way is 2. The second must start from 3, giving 1.5 at
  // its middle; a start read while building would have been 1 and would give 0.5.
  Advance(0.25f);
  EXPECT_NEAR(t->localPosition().y, 2, 1e-5f);
  Advance(0.5f);
  EXPECT_NEAR(t->localPosition().y, 1.5f, 1e-5f);
  Advance(0.25f);
  EXPECT_EQ(t->localPosition().y, 0);
}

TEST_F(SequenceTest, RestartLoopsGoBackToTheStartAndReplayCallbacks) {
  int calls = 0, done = 0;
  Tweens::Sequence()
      .AppendInterval(0.5f)
      .AppendCallback([&] { ++calls; })
      .Append(DOLocalMoveX(t, 1, 0.5f))
      .SetLoops(3)
      .OnComplete([&] { ++done; });
  Advance(0.5f);
  EXPECT_EQ(calls, 1);
  Advance(0.25f);
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f);
  Advance(0.5f);  // in the next cycle's pause: the move is back at its start
  EXPECT_EQ(t->localPosition().x, 0);
  EXPECT_EQ(calls, 1);
  Advance(0.25f);
  EXPECT_EQ(calls, 2);
  // From 1.5 to 2.75 this crosses the loop boundary at 2 and the third callback at 2.5, and ends
  // half way through the last move.
  Advance(1.25f);
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(done, 0);
  // The last cycle stays at its end instead of going back to the start.
  Advance(0.25f);
  EXPECT_EQ(t->localPosition().x, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, ForeverRepeatingHintWithAYoyoInside) {
  // Wait, tilt and tilt back, for ever (the bottle's hint on the first level).
  SequenceRef hint = Tweens::Sequence()
                         .AppendInterval(0.5f)
                         .Append(DOLocalRotate(t, Vec3(0, 0, 30), 0.25f).SetLoops(2, LoopType::Yoyo))
                         .SetLoops(-1);
  struct Sample {
    float at, z;
  };
  float now = 0;
  // One cycle lasts 0.5 + 2 * 0.25 = 1 second, so 100.75 is a hundred full cycles plus 0.75, the
  // top of the tilt. The times are absolute, and the loop passes Advance the difference from the
  // previous one.
  for (Sample s : {Sample{0.5f, 0}, Sample{0.75f, 30}, Sample{1.0f, 0}, Sample{1.5f, 0}, Sample{1.75f, 30},
                   Sample{100.75f, 30}}) {
    Advance(s.at - now);
    now = s.at;
    EXPECT_NEAR(Angle(t->localRotation(), Euler(0, 0, s.z)), 0, 0.05f) << "at " << s.at;
  }
  EXPECT_TRUE(hint.IsPlaying());
  // Killed at the top of the tilt, the object keeps its 30 degrees instead of returning to rest.
  hint.Kill();
  Advance(0.25f);
  EXPECT_FALSE(hint.IsActive());
  EXPECT_NEAR(Angle(t->localRotation(), Euler(0, 0, 30)), 0, 0.05f);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsWithoutRefiringCallbacks) {
  int calls = 0, done = 0;
  Tweens::Sequence()
      .Append(DOLocalMoveX(t, 1, 1.0f))
      .AppendCallback([&] { ++calls; })
      .Append(DOLocalMoveY(t, 1, 1.0f))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++done; });
  Advance(1.5f);
  EXPECT_VEC3_NEAR(t->localPosition(), 1, 0.5f, 0);
  // At 2.5 the backward pass stands at 2 - 0.5 = 1.5 on the timeline, so the position equals the
  // one just checked. The callback's place at 1 is crossed backwards at 3 seconds, and the count
  // stays at 1.
  Advance(1.0f);  // 0.5 s into the backward pass
  EXPECT_VEC3_NEAR(t->localPosition(), 1, 0.5f, 0);
  Advance(1.0f);
  EXPECT_VEC3_NEAR(t->localPosition(), 0.5f, 0, 0);
  Advance(0.5f);
  EXPECT_EQ(t->localPosition(), Vec3(0));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, NestedTargetDyingLeavesTheRestOfTheSequence) {
  int calls = 0, done = 0;
  Tweens::Sequence()
      .Append(DOMoveX(a, 1, 1.0f))
      .Append(DOMoveX(b, 1, 1.0f))
      .AppendCallback([&] { ++calls; })
      .OnComplete([&] { ++done; });
  Advance(0.5f);
  // The dead tween keeps its place on the timeline: b still starts at 1 second, so at 1.5 it is
  // half way.
  Destroy(a->gameObject());
  Advance(1.0f);
  EXPECT_NEAR(b->position().x, 0.5f, 1e-5f);
  Advance(0.5f);
  EXPECT_EQ(b->position().x, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, SequenceDiesWithItsOwnTarget) {
  GameObject* owner = GameObject::Create("owner");
  int calls = 0;
  // SetTarget ties the whole sequence to owner, although its tween moves a. Once owner is
  // destroyed, a stays where it was and the callback is not reached.
  SequenceRef s =
      Tweens::Sequence().Append(DOMoveX(a, 1, 1.0f)).AppendCallback([&] { ++calls; }).SetTarget(owner);
  Advance(0.5f);
  Destroy(owner);
  Advance(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_NEAR(a->position().x, 0.5f, 1e-5f);
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, CallbacksMayKillTheirOwnSequenceWithOrWithoutCompleting) {
  // The handles are declared first and captured by reference, because each callback needs the
  // handle that its own chain returns. They are assigned by the time the engine steps and runs the
  // callbacks.
  SequenceRef quit, finish;
  int done = 0;
  quit = Tweens::Sequence().AppendCallback([&] { quit.Kill(); }).Append(DOMoveX(a, 1, 1.0f)).OnComplete([&] {
    ++done;
  });
  finish = Tweens::Sequence()
               .AppendCallback([&] { finish.Kill(true); })
               .Append(DOMoveX(b, 1, 1.0f))
               .OnComplete([&] { done += 10; });
  Advance(0.25f);
  EXPECT_FALSE(quit.IsActive());
  EXPECT_FALSE(finish.IsActive());
  // The plain kill came at time 0, before the move behind the callback had any effect, and skipped
  // OnComplete. The completing kill adds 10 to done, so the total shows which of the two
  // completed.
  EXPECT_EQ(a->position().x, 0);
  EXPECT_EQ(b->position().x, 1);  // completed once its callback had returned
  EXPECT_EQ(done, 10);
  Advance(1);
  EXPECT_EQ(done, 10);
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensThatCannotJoin) {
  LogCapture logs;
  SequenceRef started = Tweens::Sequence().Append(DOMoveX(a, 1, 1.0f));
  TweenRef running = DOMoveY(b, 1, 1.0f);
  Advance(0.25f);
  // Each refused call must log exactly one line, so the expected count goes up by one before each
  // comparison.
  int warnings = 0;
  started.Append(DOMoveZ(a, 1, 1.0f));
  EXPECT_EQ(logs.lines().size(), static_cast<size_t>(++warnings));
  EXPECT_FLOAT_EQ(started.Duration(), 1.0f);

  SequenceRef other = Tweens::Sequence();
  other.Append(running);
  EXPECT_EQ(logs.lines().size(), static_cast<size_t>(++warnings));
  TweenRef fresh = DOMoveZ(b, 1, 1.0f);
  SequenceRef first = Tweens::Sequence().Append(fresh);
  other.Append(fresh);  // already in `first`
  EXPECT_EQ(logs.lines().size(), static_cast<size_t>(++warnings));
  other.Append(other);
  EXPECT_EQ(logs.lines().size(), static_cast<size_t>(++warnings));
  first.Append(TweenRef());
  EXPECT_EQ(logs.lines().size(), static_cast<size_t>(++warnings));
  // Its three refused appends left the sequence empty. Refusal does not harm the tweens
  // themselves: running reaches its end alone, and fresh, started at 0.25 inside first, is at 0.75
  // when the clock shows 1.
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
  Advance(0.75f);
  EXPECT_EQ(b->position().y, 1);  // the refused tween ran on its own
  EXPECT_NEAR(b->position().z, 0.75f, 1e-5f);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndCallingEveryCallbackOnce) {
  int calls = 0, done = 0;
  SequenceRef s = Tweens::Sequence()
                      .Append(DOMoveX(t, 2, 1.0f))
                      .AppendCallback([&] { ++calls; })
                      .Append(DOMoveY(t, 3, 1.0f))
                      .OnComplete([&] { ++done; });
  Advance(0.25f);
  // Jumps from 0.25 to the end at once, with no engine step: the unfinished move, the callback and
  // the move that had not begun are all carried through.
  s.Complete();
  EXPECT_EQ(t->position(), Vec3(2, 3, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequencesNestInSequences) {
  SequenceRef inner = Tweens::Sequence().Append(DOMoveX(t, 1, 0.5f)).AppendInterval(0.5f);
  SequenceRef outer = Tweens::Sequence().Append(inner).Append(DOMoveY(t, 1, 1.0f));
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  Advance(1.0f);
  EXPECT_EQ(t->position(), Vec3(1, 0, 0));
  // The inner sequence has played its full second, yet its handle stays active until the outer one
  // finishes.
  EXPECT_TRUE(inner.IsActive());
  Advance(0.5f);
  EXPECT_NEAR(t->position().y, 0.5f, 1e-5f);
  Advance(0.5f);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(SequenceTest, KillingATargetStopsItsPartOfASequenceOnly) {
  int done = 0;
  Tweens::Sequence().Append(DOMoveX(a, 1, 1.0f)).Join(DOMoveX(b, 1, 1.0f)).OnComplete([&] { ++done; });
  Advance(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // The count includes a tween nested in a sequence. The sequence itself goes on, so b arrives and
  // OnComplete still runs.
  EXPECT_EQ(DOKill(a), 1);
  EXPECT_FALSE(Tweens::IsTweening(a));
  Advance(0.5f);
  EXPECT_NEAR(a->position().x, 0.5f, 1e-5f);
  EXPECT_EQ(b->position().x, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstUpdate) {
  int done = 0;
  Tweens::Sequence().OnComplete([&] { ++done; });
  // Completion waits for an update, which leaves time to attach OnComplete after the sequence is
  // created.
  EXPECT_EQ(done, 0);
  eng.Step(kStep);
  EXPECT_EQ(done, 1);
}
