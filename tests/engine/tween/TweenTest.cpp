/*
 * Checks single tweens: how they start, advance, loop, complete and die, and what their handles
 * report afterwards. A tween comes from a shortcut such as DOMove or from Tweens::To with a getter
 * and a setter, is configured through the handle it returns, and moves when the engine is stepped.
 * The fixture makes the default ease linear, so half the time means half the distance unless a
 * test sets an ease. Completion callbacks are counted to tell a tween that finished from one that
 * was merely stopped. The last test builds its own engine, because it has to destroy it while a
 * handle is still held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveAdvancesEachFrameAndLandsExactlyOnItsEnd) {
  int completed = 0;
  TweenRef tw = DOMove(t, Vec3(4, -2, 1), 1.0f).OnComplete([&] { ++completed; });
  EXPECT_VEC3_NEAR(t->position(), 0, 0, 0);  // nothing moves before the first update
  Advance(0.25f);
  // A quarter of the way from the origin to (4, -2, 1).
  EXPECT_VEC3_NEAR(t->position(), 1, -0.5f, 0.25f);
  Advance(0.5f);
  EXPECT_VEC3_NEAR(t->position(), 3, -1.5f, 0.75f);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_EQ(completed, 0);
  Advance(0.25f);
  // Compared exactly, unlike the points on the way: the last update has to give the end value
  // itself, without rounding error.
  EXPECT_EQ(t->position(), Vec3(4, -2, 1));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_FALSE(tw.IsPlaying());
  Advance(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, NewTweensUseOutQuadUnlessTold) {
  // Undoes the linear default from the fixture's SetUp. At half time OutQuad gives 1 - 0.5 * 0.5 =
  // 0.75, and the explicit InQuad gives 0.25.
  Tweens::SetDefaultEase(Ease::OutQuad);
  DOMoveX(t, 1, 1.0f);
  DOMoveY(t, 1, 1.0f).SetEase(Ease::InQuad);
  Advance(0.5f);
  EXPECT_NEAR(t->position().x, 0.75f, 1e-5f);
  EXPECT_NEAR(t->position().y, 0.25f, 1e-5f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  DOMoveX(t, 10, 1.0f).SetDelay(0.5f);
  Advance(0.25f);
  EXPECT_EQ(t->position().x, 0);
  t->SetPosition(Vec3(2, 0, 0));  // moved by the game while the tween waits
  Advance(0.25f);                 // the delay is over: starts from 2
  EXPECT_NEAR(t->position().x, 2, 1e-5f);
  // A quarter of the way from 2 to 10 is 4. Had the start been read at creation, it would be 0 and
  // this would be 2.5.
  Advance(0.25f);
  EXPECT_NEAR(t->position().x, 4, 1e-5f);
  Advance(0.75f);
  EXPECT_EQ(t->position().x, 10);
}

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesToOthers) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition(Vec3(0, 10, 0));
  t->SetParent(parent->transform(), false);
  DOMoveY(t, 4, 1.0f);
  DOLocalMoveZ(t, 2, 1.0f);
  for (int i = 1; i <= 4; ++i) {
    // Stands for game code that moves x while tweens drive y and z. A tween that wrote back a
    // whole stored position would undo these writes, and x would not end at 4.
    t->SetPosition(Vec3(static_cast<float>(i), t->position().y, t->position().z));
    eng.Step(kStep);
  }
  // The y tween works in world space and the z tween in local space. With the parent at height 10,
  // world y 4 is local y -6.
  EXPECT_VEC3_NEAR(t->position(), 4, 4, 2);
  EXPECT_VEC3_NEAR(t->localPosition(), 4, -6, 2);

  DOLocalMove(t, Vec3(1, 1, 1), 0.5f);
  Advance(0.5f);
  EXPECT_VEC3_NEAR(t->position(), 1, 11, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  GameObject* other = GameObject::Create("other");
  int completes = 0;
  DOLocalMoveX(t, 1, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
  DOLocalMoveX(other->transform(), 1, 1.0f).SetLoops(2, LoopType::Restart);
  struct Sample {
    float at, yoyo, restart;
  };
  float now = 0;
  // At 1.0 the two modes part: the yoyo stands at its far end, while the restarting tween already
  // reads as the start of its second cycle.
  for (Sample s : {Sample{0.5f, 0.5f, 0.5f}, Sample{1.0f, 1.0f, 0.0f}, Sample{1.25f, 0.75f, 0.25f},
                   Sample{1.75f, 0.25f, 0.75f}}) {
    Advance(s.at - now);
    now = s.at;
    EXPECT_NEAR(t->localPosition().x, s.yoyo, 1e-5f) << "yoyo at " << s.at;
    EXPECT_NEAR(other->transform()->localPosition().x, s.restart, 1e-5f) << "restart at " << s.at;
  }
  Advance(0.25f);
  EXPECT_EQ(t->localPosition().x, 0.0f);  // an even number of yoyo cycles ends at the start
  // The restarting tween shows 0 at the boundary between cycles but keeps its end value after the
  // last one.
  EXPECT_EQ(other->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsInTime) {
  DOLocalMoveX(t, 1, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  Advance(1.25f);
  // A quarter second into the way back, the curve is read at 0.75, which gives 1 - 0.25 * 0.25 =
  // 0.9375. Easing the return as a new move from 1 to 0 would give 0.5625 instead.
  EXPECT_NEAR(t->localPosition().x, Eases::Evaluate(Ease::OutQuad, 0.75f), 1e-5f);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndCannotBeCompleted) {
  int completes = 0;
  TweenRef tw = DOLocalMoveX(t, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  // This is 20.5 cycles of half a second. After an even number of full cycles the tween runs
  // forward again, so it is half way at 0.5.
  Advance(10.25f);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_TRUE(std::isinf(tw.Duration()));
  EXPECT_FLOAT_EQ(tw.Duration(false), 0.5f);
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
  // An endless tween has no final value to jump to, so Complete leaves it running. Kill(true) does
  // stop it, but where it stands and without calling OnComplete.
  tw.Complete();
  EXPECT_TRUE(tw.IsPlaying());
  tw.Kill(true);
  EXPECT_FALSE(tw.IsActive());
  Advance(0.25f);
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompletingJumpsToTheEnd) {
  GameObject* other = GameObject::Create("other");
  int aDone = 0, bDone = 0;
  TweenRef a = DOMoveX(t, 4, 1.0f).OnComplete([&] { ++aDone; });
  TweenRef b = DOMoveX(other->transform(), 4, 1.0f).OnComplete([&] { ++bDone; });
  Advance(0.5f);
  a.Kill();
  b.Kill(true);
  EXPECT_EQ(other->transform()->position().x, 4);  // at once, not at the next update
  EXPECT_EQ(bDone, 1);
  Advance(1);
  EXPECT_NEAR(t->position().x, 2, 1e-5f);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  EXPECT_FALSE(a.IsActive());
  a.Kill(true);  // a dead handle is harmless
  // Settings on a dead handle are ignored but still return a handle, so a chain needs no check in
  // between.
  a.SetEase(Ease::OutBack).OnComplete([&] { ++aDone; });
  EXPECT_EQ(aDone, 0);
}

TEST_F(TweenTest, CompleteBeforeTheFirstUpdateStillReadsTheStart) {
  t->SetPosition(Vec3(1, 0, 0));
  int done = 0;
  TweenRef tw = DOMoveX(t, 3, 1.0f).SetDelay(2).OnComplete([&] { ++done; });
  // The tween is still in its two second delay and has never been updated, yet completing it skips
  // the delay and lands on 3 at once.
  tw.Complete();
  EXPECT_EQ(t->position().x, 3);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCompleting) {
  GameObject* holder = GameObject::Create("holder");
  struct Owner : Component {};
  Owner* owner = holder->AddComponent<Owner>();
  float value = 0;
  int completes = 0, getterCalls = 0;
  TweenRef move = DOMoveX(t, 4, 1.0f).OnComplete([&] { ++completes; });
  // A tween built from a getter and setter moves no object the system could recognise, so
  // SetTarget names the one whose death should end it. Here that is a component, destroyed while
  // its holder lives on.
  TweenRef owned = Tweens::To([&] { ++getterCalls; return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                       .SetTarget(owner)
                       .SetDelay(0.5f)
                       .OnComplete([&] { ++completes; });
  TweenRef free = Tweens::Float(0, 1, 1.0f, [](float) {});
  Advance(0.25f);
  Destroy(go);
  Destroy(owner);
  // Checked before the next step, so a handle has to look at the state of its target and not wait
  // for the tween to be removed.
  EXPECT_FALSE(move.IsActive());  // dying already reads as dead
  Advance(1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(getterCalls, 0);  // died during its delay: never read its start
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(owned.IsActive());
  EXPECT_FALSE(free.IsActive());  // completed normally
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesRun) {
  GameObject* other = GameObject::Create("other");
  int scaledCalls = 0, realCalls = 0;
  DOMoveX(t, 1, 1.0f);
  DOMoveX(other->transform(), 1, 1.0f).SetUpdate(true);
  Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
  // The last argument makes the call run on unscaled time, as SetUpdate(true) does for a tween.
  Tweens::DelayedCall(0.5f, [&] { ++realCalls; }, true);
  Time::SetTimeScale(0);
  Advance(0.5f);
  EXPECT_EQ(t->position().x, 0);
  EXPECT_NEAR(other->transform()->position().x, 0.5f, 1e-5f);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(realCalls, 1);
  Time::SetTimeScale(2);
  // A quarter second at scale 2 is half a second of scaled time. That brings the frozen move to
  // its middle and the scaled call to its due time.
  Advance(0.25f);
  EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
  EXPECT_EQ(scaledCalls, 1);
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdateEvenPaused) {
  int done = 0;
  DOMove(t, Vec3(1, 2, 3), 0).OnComplete([&] { ++done; });
  DOScale(t, 2, -1);  // a negative duration reads as 0
  // Even with no duration, nothing is applied at creation; the values arrive with the first
  // update.
  EXPECT_EQ(t->position(), Vec3(0));
  Time::SetTimeScale(0);
  // At scale 0 this step adds no scaled time, so completion cannot depend on time having passed.
  eng.Step(kStep);
  Time::SetTimeScale(1);
  EXPECT_EQ(t->position(), Vec3(1, 2, 3));
  EXPECT_EQ(t->localScale(), Vec3(2));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensIncludingThemselves) {
  std::vector<std::string> log;
  // Up, then down from where the first ended, as a shaker's shake does.
  DOLocalMoveY(t, 1.5f, 0.5f).OnComplete([&] {
    log.push_back("up done");
    DOLocalMoveY(t, 0, 0.5f).OnComplete([&] { log.push_back("down done"); });
  });
  // Kills itself from its update: no further updates, no completion.
  TweenRef self;
  int selfUpdates = 0;
  // The callback captures the handle variable by reference, since the handle is assigned after the
  // chain is built but before the first step.
  self = Tweens::Float(0, 1, 1.0f, [](float) {}).OnUpdate([&] {
    ++selfUpdates;
    self.Kill();
  }).OnComplete([&] { log.push_back("self completed"); });
  // Completes itself from its update, which must complete it exactly once.
  TweenRef finisher;
  // With a length of 5 seconds this cannot finish by itself within the test, so its log entry has
  // to come from Complete.
  finisher = Tweens::Float(0, 1, 5.0f, [](float) {}).OnUpdate([&] { finisher.Complete(); }).OnComplete([&] {
    log.push_back("finisher done");
  });
  // A tween made before `victim` kills it from its update, before the victim's turn.
  TweenRef victim;
  // The victim is due at 0.25, in the same frame as this tween's first update. The kill must count
  // at once, within the pass that is running, or the victim would still fire.
  Tweens::Float(0, 1, 1.0f, [](float) {}).OnUpdate([&] { victim.Kill(); });
  victim = Tweens::DelayedCall(0.25f, [&] { log.push_back("victim fired"); });

  Advance(0.5f);
  EXPECT_NEAR(t->localPosition().y, 1.5f, 1e-5f);
  Advance(0.25f);  // the follow-up started a frame later, from 1.5
  EXPECT_NEAR(t->localPosition().y, 0.75f, 1e-5f);
  Advance(0.25f);
  EXPECT_EQ(t->localPosition().y, 0);
  EXPECT_EQ(selfUpdates, 1);
  // The finisher ends in the first frame, the upward move at 0.5 and the downward one at 1. An
  // entry from self or victim would break the match.
  EXPECT_EQ(log, (std::vector<std::string>{"finisher done", "up done", "down done"}));
}

TEST_F(TweenTest, KillAllFromACallbackStopsEverythingRunning) {
  int completes = 0;
  // Runs while the system is in the middle of updating its tweens. The other two are due later and
  // must end without completing.
  Tweens::DelayedCall(0.25f, [] { Tweens::KillAll(); });
  DOMoveX(t, 1, 1.0f).OnComplete([&] { ++completes; });
  Tweens::DelayedCall(0.5f, [&] { ++completes; });
  Advance(1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  GameObject* other = GameObject::Create("other");
  DOMoveX(t, 4, 1.0f);
  DOScale(t, 3, 1.0f);
  TweenRef keep = DOMoveX(other->transform(), 4, 1.0f);
  Advance(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(t));
  // Returns how many tweens it ended, here the move and the scale. The true argument makes both
  // jump to their end values, and a second kill then finds nothing.
  EXPECT_EQ(DOKill(t, true), 2);
  EXPECT_EQ(t->position().x, 4);
  EXPECT_EQ(t->localScale(), Vec3(3));
  EXPECT_FALSE(Tweens::IsTweening(t));
  EXPECT_TRUE(keep.IsPlaying());
  EXPECT_EQ(Tweens::Kill(t), 0);
  Advance(0.5f);
  EXPECT_EQ(other->transform()->position().x, 4);
}

TEST_F(TweenTest, RotateTakesTheShortWayOrTheFullTurn) {
  t->SetEulerAngles(Vec3(0, 350, 0));
  // From 350 to 10 is 20 degrees by way of 0, so half way is 0; the long way round would pass 180.
  DORotate(t, Vec3(0, 10, 0), 1.0f);
  Advance(0.5f);
  EXPECT_NEAR(Angle(t->rotation(), Euler(0, 0, 0)), 0, 0.05f);  // through 0, not back past 180
  Advance(0.5f);
  EXPECT_NEAR(Angle(t->rotation(), Euler(0, 10, 0)), 0, 0.05f);

  GameObject* spinner = GameObject::Create("spinner");
  GameObject* still = GameObject::Create("still");
  Transform* s = spinner->transform();
  DOLocalRotate(s, Vec3(0, 0, 360), 1.0f, RotateMode::FastBeyond360);
  DOLocalRotate(still->transform(), Vec3(0, 0, 360), 1.0f);  // the short way to 360 is no turn
  // The turn has to be checked on the way, because a rotation of 360 degrees ends in the same
  // orientation as no rotation.
  Advance(0.25f);
  EXPECT_NEAR(Angle(s->localRotation(), Euler(0, 0, 90)), 0, 0.05f);
  Advance(0.25f);
  EXPECT_NEAR(Angle(s->localRotation(), Euler(0, 0, 180)), 0, 0.05f);
  EXPECT_NEAR(Angle(still->transform()->localRotation(), QuatIdentity), 0, 0.05f);
  Advance(0.5f);
  EXPECT_NEAR(Angle(s->localRotation(), QuatIdentity), 0, 0.05f);
}

TEST_F(TweenTest, AnyValueThroughItsSetter) {
  float f = 2;
  Color c = Colors::White;
  Vec2 v2(0);
  std::vector<float> seen;
  Tweens::To([&] { return f; }, [&](float v) { f = v; }, 4.0f, 1.0f);
  Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Colors::Clear, 1.0f);
  Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(2, 4), 1.0f);
  Tweens::Float(10, 0, 1.0f, [&](float v) { seen.push_back(v); });
  // Two steps in, each value is half way: 2 to 4 gives 3, alpha 1 to 0 gives 0.5, and y from 0 to
  // 4 gives 2.
  Advance(0.5f);
  EXPECT_NEAR(f, 3, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  EXPECT_NEAR(v2.y, 2, 1e-5f);
  Advance(0.5f);
  EXPECT_EQ(c, Colors::Clear);
  // Four steps give four calls. The setter first runs with the first update's value of 7.5, so the
  // start value 10 is not sent to it.
  EXPECT_EQ(seen, (std::vector<float>{7.5f, 5.0f, 2.5f, 0.0f}));
}

TEST_F(TweenTest, MissingTransformIsReportedAndItsHandleIsInert) {
  LogCapture logs;
  // A null transform logs one error and still returns a handle. The chained settings do nothing on
  // it, and the completion callback would fail the test if it ran.
  TweenRef tw = DOMove(nullptr, Vec3(1), 1.0f).SetEase(Ease::OutBack).OnComplete([] { FAIL(); });
  EXPECT_EQ(logs.Errors(), 1);
  EXPECT_FALSE(tw.IsActive());
  tw.Kill(true);
  tw.Complete();
  Advance(1);
  EXPECT_EQ(tw.Duration(), 0);
}

TEST(TweenHandle, OutlivesItsEngine) {
  // Declared outside the block so that the handle is still there after the engine is destroyed.
  TweenRef tw;
  {
    Engine eng;
    GameObject* go = GameObject::Create("o");
    tw = DOMoveX(go->transform(), 1, 10).OnComplete([] { FAIL(); });
    eng.Step(0.25f);
    EXPECT_TRUE(tw.IsPlaying());
  }
  EXPECT_FALSE(tw.IsActive());
  // With the engine gone these calls must do nothing: running the completion callback would fail
  // the test.
  tw.Kill(true);
  tw.Complete();
}
