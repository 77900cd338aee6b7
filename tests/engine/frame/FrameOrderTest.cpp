// The order of one frame across the engine's modules: physics, OnStart of newcomers, OnFrame,
// routines, tweens, animators, OnLateFrame, end-of-frame routines, deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
using Lines = std::vector<std::string>;

struct Newcomer : Component {
  Lines* log = nullptr;
  void OnStart() override { log->push_back("newcomer OnStart"); }
};

// Writes every point of the frame it sees into one log.
struct Witness : Component {
  Lines* log = nullptr;
  bool spawned = false;
  void OnStart() override { log->push_back("OnStart"); }
  void OnPhysicsStep() override {
    log->push_back("OnPhysicsStep");
    if (spawned) return;
    spawned = true;
    GameObject::Create("newcomer")->AddComponent<Newcomer>()->log = log;
  }
  void OnTriggerBegin(Collider*) override { log->push_back("trigger"); }
  void OnFrame() override { log->push_back("OnFrame"); }
  void OnLateFrame() override { log->push_back("OnLateFrame"); }
  Routine NextFrameThenLog() {
    co_await NextFrame{};
    log->push_back("routine");
  }
  Routine EndOfFrameThenLog() {
    co_await WaitEndOfFrame{};
    log->push_back("end-of-frame routine");
  }
};

struct Doomed : Component {
  Lines* log = nullptr;
  void OnDestroyed() override { log->push_back("destroyed"); }
};
}  // namespace

TEST(Frame, EveryStageComesInItsPlace) {
  Lines log;
  Engine eng;

  // A body resting inside a trigger: the first physics step reports it.
  GameObject* sensor = GameObject::Create("sensor");
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetSize(Vec3(2));
  box->SetTrigger(true);
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* w = ball->AddComponent<Witness>();
  w->log = &log;

  // An animator whose clip sends an event at its start, received by the witness.
  auto clip = std::make_shared<AnimationClip>("ping", true);
  clip->SetLength(1);
  clip->AddEvent(0, "Ping");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("S", clip);
  ball->AddComponent<Animator>()->controller = controller;
  w->RegisterMessage("Ping", [&log] { log.push_back("animator event"); });

  Tweens::Float(0, 1, 1, [&log](float) { log.push_back("tween"); }).SetTarget(w);
  w->StartRoutine(w->NextFrameThenLog());
  w->StartRoutine(w->EndOfFrameThenLog());
  auto* doomed = GameObject::Create("doomed")->AddComponent<Doomed>();
  doomed->log = &log;
  Destroy(doomed->gameObject());

  eng.Step(0.02f);  // exactly one physics step
  EXPECT_EQ(log, (Lines{"OnStart", "OnPhysicsStep", "trigger", "newcomer OnStart", "OnFrame", "routine", "tween",
                        "animator event", "OnLateFrame", "end-of-frame routine", "destroyed"}));
}
