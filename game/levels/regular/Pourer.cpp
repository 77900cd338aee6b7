/*
 * Turns touch events into a pour. A tap, or a hold that finds nothing pouring, stops the running
 * routines and starts Pour, which tilts the first child, starts stream and sound and then marks
 * the flow; a release runs ReturnUpright, which undoes this. CompletePouring takes the same way
 * back with input off and the member's Finish at the end. isPouring is true from the start of
 * Pour, while bottleState turns POURING only after the tilt and the flow delay, if the policy
 * marks it at all.
 */
#include "game/levels/regular/Pourer.h"

#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Projector.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/levels/regular/LiquidDrop.h"
#include "game/levels/regular/TemplateSpawn.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

namespace {
}  // namespace

void Pourer::OnTap() {
  if (!inputEnabled || bottleState == BottleState::FINISHED || !CanPour()) return;
  // Ends a return upright that is still running; otherwise two routines would turn the same part
  // in opposite directions.
  StopAllRoutines();
  StartRoutine(Pour());
  moveStartPos = transform()->position();
}

void Pourer::OnHold(bool isHeld) {
  if (!inputEnabled || !isHeld || bottleState == BottleState::FINISHED || !CanPour()) return;
  // A touch that began before input came on pours from its first hold, a fixed spout's too.
  if (!isPouring) {
    StopAllRoutines();
    StartRoutine(Pour());
  }
  if (policy.followsFinger) Place();
}

void Pourer::OnStop() {
  if (!inputEnabled || !isPouring || bottleState == BottleState::FINISHED) return;
  StopAllRoutines();
  StartRoutine(ReturnUpright(false));
}

void Pourer::OnEnabled() {
  // wantsInput_ outlives a disable, so a component that had subscribed gets its touches back when
  // enabled again.
  if (wantsInput_) SubscribeInput();
}

void Pourer::OnDisabled() { touch_.Unsubscribe(); }

void Pourer::OnFrame() {
  if (bottleState != BottleState::POURING) return;
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  WhilePouring();
}

void Pourer::SubscribeInput() {
  wantsInput_ = true;
  if (!touch_.Subscribe(
          this, [this] { OnTap(); }, [this](bool held) { OnHold(held); }, [this] { OnStop(); }))
    engine::Log::Warning(name() + ": no InputManager to pour with");
}

void Pourer::UnsubscribeInput() {
  wantsInput_ = false;
  touch_.Unsubscribe();
}

void Pourer::TakeCursor() {
  if (!cursor)
    if (auto* projector = GetComponentInChildren<engine::Projector>(true)) cursor = projector->gameObject();
  if (cursor) {
    cursor->SetActive(false);
    boundsOffset = transform()->position().z - cursor->transform()->position().z;
  } else {
    engine::Log::Warning(name() + ": no cursor among its children");
  }
  // ReturnUpright turns the tilted child to this world rotation, so TakeCursor must run while the
  // pourer stands upright and before the first release.
  defaultRot = transform()->rotation();
}

void Pourer::SetCursor(bool on) {
  if (cursor) cursor->SetActive(on);
}

engine::Transform* Pourer::TiltPart() const { return transform()->GetChild(0); }

engine::Routine Pourer::MoveIn() {
  Vec3 from = transform()->position();
  for (float t = 0; t < 1;) {
    t = StepOver(t, startMoveTime);
    transform()->SetPosition(engine::Lerp(from, TargetPosition, t));
    if (t < 1) co_await engine::NextFrame{};
  }
  // The drag counts from the place of arrival, and the touch positions are reset before input
  // comes on, so finger movement during the entry doesn't make the pourer jump.
  moveStartPos = transform()->position();
  if (InputManager* input = InputManager::Instance()) {
    input->isRotated = true;
    input->ResetMousePos();
  }
  inputEnabled = true;
  SetCursor(true);
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(0);
  OnArrived();
}

engine::Routine Pourer::Pour() {
  isPouring = true;
  OnPourStarting();
  engine::Ref<engine::Transform> part = TiltPart();
  if (policy.tilts && part) {
    // Starting from the present rotation lets a tap during the return tilt it again without a
    // snap.
    engine::Quat from = part->rotation(), to = engine::Euler(TiltRotation);
    for (float t = 0; t < 1;) {
      t = StepOver(t, bottleRotateTime);
      part->SetRotation(engine::Slerp(from, to, t));
      if (t < 1) co_await engine::NextFrame{};
      if (!part) co_return;
    }
  }
  if (liquidParticles) liquidParticles->Play();
  pouringSound.On(policy.pourSound, transform());
  // Drops start before the flow delay, so with a flowDelay of 0.25 they already fall for a quarter
  // second before OnFlowStarted.
  if (policy.emitsDrops) StartRoutine(SpawnLiquidDrops());
  if (policy.flowDelay > 0) co_await engine::WaitSeconds{policy.flowDelay};
  if (policy.marksPouring) bottleState = BottleState::POURING;
  OnFlowStarted();
}

engine::Routine Pourer::ReturnUpright(bool complete) {
  // Cleared before the turn back, so a new hold during the return starts a fresh pour.
  isPouring = false;
  pouringSound.Stop();
  if (liquidParticles) liquidParticles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  bottleState = BottleState::NOTPOURING;
  OnFlowStopped();
  engine::Ref<engine::Transform> part = TiltPart();
  if (policy.tilts && part) {
    engine::Quat from = part->rotation();
    for (float t = 0; t < 1;) {
      t = StepOver(t, bottleRotateTime);
      part->SetRotation(engine::Slerp(from, defaultRot, t));
      if (t < 1) co_await engine::NextFrame{};
      // Leaves the loop but not the routine: with complete set, Finish must still run when the
      // part is gone.
      if (!part) break;
    }
  }
  if (complete) co_await Finish();
}

void Pourer::CompletePouring() {
  // Input goes off first, because a release would otherwise stop the routine that leads to Finish.
  inputEnabled = false;
  StopAllRoutines();
  StartRoutine(ReturnUpright(true));
}

void Pourer::Place() {
  InputManager* input = InputManager::Instance();
  if (!input) return;
  const Vec3 start = input->startPos, end = input->endPos;
  const Vec3 mn = bounds.min(), mx = bounds.max();
  // Vertical finger movement drives x. With moveStartPos.x 1, start.y 300, end.y 100 and a
  // multiplier of 0.01, x is 1 + 2 = 3 before the clamp.
  float x = engine::Mathf::Clamp(moveStartPos.x + (start.y - end.y) * inputMultiplier, mn.x - 0.1f, mx.x - 1.5f);
  // boundsOffset shifts the limits so that the cursor, not the pourer, stays in the area: with an
  // offset of -3 and bounds from 4 to 6, z runs from 1.4 to 2.6.
  float z = engine::Mathf::Clamp(moveStartPos.z + (end.z - start.z) * inputMultiplier, mn.z + boundsOffset + 0.4f,
                                 mx.z + boundsOffset - 0.4f);
  transform()->SetPosition({x, moveStartPos.y, z});
}

engine::Routine Pourer::SpawnLiquidDrops() {
  while (isPouring) {
    SpawnDrop();
    co_await engine::NextFrame{};
  }
}

void Pourer::SpawnDrop() {
  if (!liquidDropPrefab || !PourPosition) {
    if (!warnedDrops_) engine::Log::Warning(name() + ": no drop template or spout; no drops");
    warnedDrops_ = true;
    return;
  }
  engine::Transform* parent = transform()->parent();
  if (policy.dropsUnderGrandparent && parent) parent = parent->parent();
  engine::GameObject* drop = SpawnAtTemplateRotation(liquidDropPrefab, PourPosition->position(), parent);
  if (!drop) return;
  if (auto* d = drop->GetComponent<LiquidDrop>()) {
    d->bottle = this;
    d->madeInFrame = engine::Time::deltaTime();
  }
  DressDrop(drop);
  if (auto* rb = drop->GetComponent<engine::Rigidbody>()) {
    // A pooled body may still carry speed from its last use, which would add to the impulse.
    rb->SetVelocity(Vec3(0));
    Vec3 direction = policy.dropsAlongSpout ? PourPosition->forward() : engine::Vectors::Down;
    rb->AddForce(direction * liquidPourSpeed, engine::ForceMode::Impulse);
  }
  // A drop that lands nowhere must not pile up in the scene.
  engine::PoolManager::Despawn(drop, kDropLifetime);
}

}  // namespace game
