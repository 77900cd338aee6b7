#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
// Hosts routines that record progress in `steps`.
struct Host : Component {
  std::vector<std::string> steps;
  bool flag = false;

  Routine ToFirstWait() {
    steps.push_back("began");
    co_await NextFrame{};
    steps.push_back("resumed");
  }
  Routine Scaled(float s) {
    co_await WaitSeconds{s};
    steps.push_back("scaled");
  }
  Routine Real(float s) {
    co_await WaitRealSeconds{s};
    steps.push_back("real");
  }
  Routine Child() {
    steps.push_back("child");
    co_await NextFrame{};
    co_await NextFrame{};
    steps.push_back("child done");
  }
  Routine Parent() {
    steps.push_back("parent");
    co_await Child();
    steps.push_back("parent done");
  }
  Routine Until() {
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("until");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      steps.push_back("tick");
    }
  }
  Routine StopsItself() {
    steps.push_back("a");
    StopAllRoutines();
    co_await NextFrame{};
    steps.push_back("never");
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

using Steps = std::vector<std::string>;
}  // namespace

TEST(Routines, StartRunsToFirstWait) {
  Engine eng;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  RoutineHandle r = h->StartRoutine(h->ToFirstWait());
  EXPECT_EQ(h->steps, Steps{"began"});
  EXPECT_TRUE(r.IsRunning());
  eng.Step();
  EXPECT_EQ(h->steps, (Steps{"began", "resumed"}));
  EXPECT_FALSE(r.IsRunning());
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroRealOnesDoNot) {
  Engine eng;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  Time::SetTimeScale(0);
  h->StartRoutine(h->Scaled(0.5f));
  h->StartRoutine(h->Real(0.5f));
  eng.RunFrames(60);
  EXPECT_EQ(h->steps, Steps{"real"});
  Time::SetTimeScale(1);
  eng.RunFrames(29);
  EXPECT_EQ(h->steps, Steps{"real"});
  eng.RunFrames(2);
  EXPECT_EQ(h->steps, (Steps{"real", "scaled"}));
}

TEST(Routines, NestedRoutineIsAwaitedAndParentGoesOnAtOnce) {
  Engine eng;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  h->StartRoutine(h->Parent());
  EXPECT_EQ(h->steps, (Steps{"parent", "child"}));
  eng.Step();
  EXPECT_EQ(h->steps.size(), 2u);
  eng.Step();
  EXPECT_EQ(h->steps, (Steps{"parent", "child", "child done", "parent done"}));
}

TEST(Routines, WaitUntilChecksFromTheNextFrame) {
  Engine eng;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  h->flag = true;
  h->StartRoutine(h->Until());
  EXPECT_TRUE(h->steps.empty());
  eng.Step();
  EXPECT_EQ(h->steps, Steps{"until"});
}

TEST(Routines, StopAllOnOneHostLeavesOthersAlone) {
  Engine eng;
  auto* a = GameObject::Create("a")->AddComponent<Host>();
  auto* b = a->gameObject()->AddComponent<Host>();
  a->StartRoutine(a->Forever());
  b->StartRoutine(b->Forever());
  eng.Step();
  a->StopAllRoutines();
  eng.RunFrames(2);
  EXPECT_EQ(a->steps.size(), 1u);
  EXPECT_EQ(b->steps.size(), 3u);
}

TEST(Routines, EndWithDeactivationAndDestruction) {
  Engine eng;
  auto* a = GameObject::Create("a")->AddComponent<Host>();
  GameObject* bo = GameObject::Create("b");
  auto* b = bo->AddComponent<Host>();
  RoutineHandle ra = a->StartRoutine(a->Forever());
  RoutineHandle rb = b->StartRoutine(b->Forever());
  eng.Step();
  a->gameObject()->SetActive(false);
  Destroy(bo);
  eng.Step();
  EXPECT_FALSE(ra.IsRunning());
  EXPECT_FALSE(rb.IsRunning());
  a->gameObject()->SetActive(true);
  eng.RunFrames(3);
  EXPECT_EQ(a->steps.size(), 1u);
  // Starting on an inactive object does nothing.
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(a->StartRoutine(a->Forever()).IsRunning());
}

TEST(Routines, StopFromInsideAndExceptionsEndOnlyThatRoutine) {
  Engine eng;
  LogCapture log;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  h->StartRoutine(h->StopsItself());
  RoutineHandle t = h->StartRoutine(h->Throws());
  eng.RunFrames(3);
  EXPECT_EQ(h->steps, Steps{"a"});
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(log.Count("boom"), 1);
}

TEST(Routines, EndOfFrameAndPhysicsStepWaits) {
  Engine eng;
  struct Order : Component {
    std::vector<std::string> seen;
    void OnLateFrame() override { seen.push_back("late"); }
    void OnPhysicsStep() override { seen.push_back("step"); }
    Routine AtEnd() {
      co_await WaitEndOfFrame{};
      seen.push_back("end");
    }
    Routine AfterStep() {
      co_await WaitPhysicsStep{};
      seen.push_back("after step");
    }
  };
  auto* o = GameObject::Create("o")->AddComponent<Order>();
  eng.Step(0.02f);  // starts the component
  o->seen.clear();
  o->StartRoutine(o->AtEnd());
  o->StartRoutine(o->AfterStep());
  eng.Step(0.02f);
  EXPECT_EQ(o->seen, (std::vector<std::string>{"step", "after step", "late", "end"}));
}
