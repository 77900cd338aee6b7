/*
 * Checks when coroutine routines resume and what ends them. A component makes a routine, and
 * StartRoutine on a host, often the same component, runs it up to its first wait; stepping the
 * engine then drives it on. The test components leave traces in lists and counters, so both the
 * order of resumption and the frame in which a routine stopped can be read afterwards. The later
 * tests separate the component a routine belongs to from the one that hosts it, and cover routines
 * that wait on other routines.
 */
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
    // The flag is read through `this` at each check, so a test may set it before or after the
    // start.
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("until");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      steps.push_back("tick");
    }
  }
  // Stopping from inside does not cut the body off at once: it runs on to the next co_await and is
  // not resumed from there.
  Routine StopsItself() {
    steps.push_back("a");
    StopAllRoutines();
    co_await NextFrame{};
    steps.push_back("never");
  }
  Routine Throws() {
    // The wait moves the throw out of StartRoutine and into a frame, where the engine is the one
    // resuming the routine.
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
  // The 60 frozen frames counted nothing toward the scaled wait: 29 frames are still too few and
  // two more are enough, so it ends on the 30th or 31st running frame.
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
  // The child's second wait ends here, and its parent goes on within the same step instead of a
  // frame later.
  eng.Step();
  EXPECT_EQ(h->steps, (Steps{"parent", "child", "child done", "parent done"}));
}

TEST(Routines, WaitUntilChecksFromTheNextFrame) {
  Engine eng;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  // Already true before the start, yet the routine still waits for a frame before it looks.
  h->flag = true;
  h->StartRoutine(h->Until());
  EXPECT_TRUE(h->steps.empty());
  eng.Step();
  EXPECT_EQ(h->steps, Steps{"until"});
}

TEST(Routines, StopAllOnOneHostLeavesOthersAlone) {
  Engine eng;
  auto* a = GameObject::Create("a")->AddComponent<Host>();
  // Both hosts sit on one object, which shows that StopAllRoutines works per component and not per
  // object.
  auto* b = a->gameObject()->AddComponent<Host>();
  a->StartRoutine(a->Forever());
  b->StartRoutine(b->Forever());
  eng.Step();
  a->StopAllRoutines();
  eng.RunFrames(2);
  // One tick from the step before the stop; the other host has that one and two more.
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
  // Switching the object on again does not bring the routine back, so the count stays at the one
  // tick from before.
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
  // Started after StopsItself, which has already run its StopAllRoutines by now; the other way
  // round, this routine would be stopped before it could throw.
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
  // A step of 0.02 s holds one physics step, so each kind of wait ends once, and the list shows
  // its place in the frame.
  eng.Step(0.02f);
  EXPECT_EQ(o->seen, (std::vector<std::string>{"step", "after step", "late", "end"}));
}

namespace {
// A component whose routine another component hosts, as one manager's routine is started on
// another. It counts into memory of the test so the count can be read after it is gone.
struct Owner : Component {
  int* ticks = nullptr;
  std::vector<int> touched = std::vector<int>(64);  // heap the sanitizer watches
  Routine Count() {
    for (;;) {
      co_await NextFrame{};
      // Writes to the component's own heap memory, so a resume after the owner is gone would be a
      // use after free; `ticks` points into the test and stays readable.
      ++touched[0];
      ++*ticks;
    }
  }
};
struct Plain : Component {};
}  // namespace

TEST(Routines, EndWithTheComponentTheyBelongToWhereverHosted) {
  // Two frames counted before the act, three after; a destroyed object is still there for the
  // rest of the frame of its Destroy call, so its routine takes one more step.
  struct Case {
    const char* what;
    void (*act)(GameObject* host, Owner* owner);
    bool keepsRunning;
    int ticks;
  };
  const Case cases[] = {
      {"owner's object destroyed", [](GameObject*, Owner* o) { Destroy(o->gameObject()); }, false, 3},
      {"owner destroyed alone", [](GameObject*, Owner* o) { Destroy(o); }, false, 3},
      {"owner's parent destroyed", [](GameObject*, Owner* o) { Destroy(o->transform()->parent()->gameObject()); },
       false, 3},
      {"host's object destroyed", [](GameObject* h, Owner*) { Destroy(h); }, false, 3},
      {"host's object deactivated", [](GameObject* h, Owner*) { h->SetActive(false); }, false, 2},
      // The routine runs on its host: its owner being switched off does not end it.
      {"owner's object deactivated", [](GameObject*, Owner* o) { o->gameObject()->SetActive(false); }, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine eng;
    int ticks = 0;
    GameObject* host = GameObject::Create("host");
    auto* hostComponent = host->AddComponent<Plain>();
    GameObject* parent = GameObject::Create("parent");
    auto* owner = GameObject::Create("owner", parent->transform())->AddComponent<Owner>();
    owner->ticks = &ticks;
    // Made by the owner but started on another component, so the end of either one has to end it.
    RoutineHandle r = hostComponent->StartRoutine(owner->Count());
    eng.RunFrames(2);
    ASSERT_EQ(ticks, 2);
    c.act(host, owner);
    eng.RunFrames(3);
    EXPECT_EQ(r.IsRunning(), c.keepsRunning);
    // The two ticks from before the act plus what followed: 2 if it ended on the spot, 3 with the
    // rest of the Destroy frame, 5 if it ran through all three frames.
    EXPECT_EQ(ticks, c.ticks);
  }
}

TEST(Routines, ANestedRoutineOfAnotherComponentEndsWithItAndTheParentGoesOn) {
  Engine eng;
  int ticks = 0;
  struct Parent : Component {
    Ref<Owner> owner;
    bool after = false;
    Routine Run() {
      // The parent counts this wait as over when the owner is destroyed, although Count itself has
      // no end.
      co_await owner->Count();
      after = true;
    }
  };
  auto* parent = GameObject::Create("parent")->AddComponent<Parent>();
  auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
  owner->ticks = &ticks;
  parent->owner = owner;
  RoutineHandle r = parent->StartRoutine(parent->Run());
  eng.RunFrames(2);
  owner->gameObject()->SetActive(false);  // not the end: the routine runs on its host
  eng.Step();
  Destroy(owner->gameObject());
  eng.RunFrames(2);
  // Two frames at first, one with the owner switched off and one in the frame of its Destroy call.
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(parent->after);
  EXPECT_FALSE(r.IsRunning());
}

namespace {
// Routines that wait on each other, writing into a journal the test keeps.
struct Sibling : Component {
  std::vector<std::string>* journal = nullptr;
  void OnDisabled() override { journal->push_back("disabled"); }
  Routine Work() {
    // Has no end of its own, so whoever waits on it goes on only when something stops it.
    for (;;) co_await NextFrame{};
  }
  Routine WaitFor(RoutineHandle other, std::string who) {
    co_await other;
    journal->push_back(who + " went on");
  }
};
}  // namespace

TEST(Routines, EndingAHostFinishesAllItsRoutinesBeforeAnyWaiterGoesOn) {
  struct Case {
    const char* what;
    void (*act)(Sibling* host);
    Steps journal;
  };
  // No row lists "sibling went on": that routine shares the host and must end with it. Where the
  // host is disabled, its OnDisabled comes before the outsider resumes; stopping the routines
  // alone disables nothing.
  const Case cases[] = {
      {"deactivated", [](Sibling* h) { h->gameObject()->SetActive(false); }, {"disabled", "outsider went on"}},
      {"object destroyed", [](Sibling* h) { Destroy(h->gameObject()); }, {"disabled", "outsider went on"}},
      {"component destroyed", [](Sibling* h) { Destroy(h); }, {"disabled", "outsider went on"}},
      {"all its routines stopped", [](Sibling* h) { h->StopAllRoutines(); }, {"outsider went on"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the engine so that it outlives it, as components write to it through a
    // pointer from OnDisabled.
    Steps journal;
    Engine eng;
    auto* host = GameObject::Create("host")->AddComponent<Sibling>();
    auto* outsider = GameObject::Create("outsider")->AddComponent<Sibling>();
    host->journal = outsider->journal = &journal;
    // The work starts first, so it is the first to end.
    RoutineHandle work = host->StartRoutine(host->Work());
    // Waits on a routine of its own host. If the host's routines were ended one by one with
    // waiters resumed in between, the end of `work` would wake this one before its own turn came.
    RoutineHandle sibling = host->StartRoutine(host->WaitFor(work, "sibling"));
    outsider->StartRoutine(outsider->WaitFor(work, "outsider"));
    eng.Step();
    c.act(host);
    // The Destroy cases need this step, since they only take effect when the frame ends.
    eng.Step();
    EXPECT_EQ(journal, c.journal);
    EXPECT_FALSE(sibling.IsRunning());
  }
}

TEST(Routines, OneThatSwitchesOffItsOwnObjectStartsNoNestedRoutine) {
  Engine eng;
  struct Quitter : Component {
    int childSteps = 0;
    Routine Child() {
      for (;;) {
        ++childSteps;
        co_await NextFrame{};
      }
    }
    Routine Run() {
      // Ends this routine while its body is still running, so control does reach the co_await
      // below; the child must not be started from there.
      gameObject()->SetActive(false);
      co_await Child();
    }
  };
  auto* q = GameObject::Create("q")->AddComponent<Quitter>();
  RoutineHandle r = q->StartRoutine(q->Run());
  eng.RunFrames(3);
  // Child counts before its first wait, so even a start that was stopped straight away would show.
  EXPECT_EQ(q->childSteps, 0);
  EXPECT_FALSE(r.IsRunning());
  // Neither the parent nor the child it never started may stay behind in the scheduler.
  EXPECT_EQ(eng.scheduler().Count(), 0u);
}
