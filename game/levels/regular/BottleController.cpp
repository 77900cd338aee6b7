/*
 * Carries the liquid stage from the bottle's arrival to its exit, through the hooks that the
 * Pourer base class declares. Pour time gathers in Ctimer, and reaching CompleteTime ends the
 * stage; the puddle's growth is a separate routine that reads its progress back from the puddle's
 * own scale. Both the start of the flow and landing drops lead to StartSpreadLiquid, which shows
 * the puddle once and keeps a single growth running. Finish shuts input off, moves the bottle away
 * and only then tells the level that pouring is complete.
 */
#include "game/levels/regular/BottleController.h"

#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/core/EffectController.h"
#include "game/core/HandController.h"
#include "game/core/LevelManager.h"
#include "game/levels/regular/FirstLevelHints.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/IngredientLiquidMix.h"
#include "game/tools/LiquidTint.h"
#include "game/tools/ToolBounds.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

void BottleController::OnStart() {
  SubscribeInput();
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  bounds = BoundsOrUnbounded(level ? level->boundry.get() : nullptr, name());
  // The scale before any growth is the zero point from which SpreadPuddle measures, so it has to
  // be read before the first pour.
  if (engine::GameObject* puddle = Puddle())
    spreadStartScale = puddle->transform()->localScale();
  else
    engine::Log::Warning(name() + ": no puddle to pour into");
  TakeCursor();
  ingredientMask_ = engine::LayerMask::GetMask("Ingredient");
}

// Looked up on demand and then kept, so callers such as SetLiquid do not depend on OnStart having
// run. Returns null when there is no level or the level has no puddle; callers must test for it.
engine::GameObject* BottleController::Puddle() {
  if (!liquidOnGround)
    if (IngredientLevelManager* level = IngredientLevelManager::Instance()) liquidOnGround = level->liquidOnGround;
  return liquidOnGround.get();
}

engine::Routine BottleController::MoveHandToBottle() {
  HandController* hands = HandController::Instance();
  engine::Transform* hand = hands ? hands->Hand(1) : nullptr;
  // A missing hand is not fatal: the routine ends early and whoever awaits it carries on.
  if (!hand || !HandPosition) {
    engine::Log::Warning(name() + ": no hand or no hand position; the bottle is poured without a hand");
    co_return;
  }
  hand->SetParent(nullptr, true);
  hand->SetRotation(engine::QuatIdentity);
  hands->PlayHandAnimation(1, "Idle");
  co_await hands->MoveHand(1, HandPosition, 0, true);
  // The hand controller is fetched again because it may have gone while the hand was moving.
  if (HandController* h = HandController::Instance()) h->PlayHandAnimation(1, "Bottle_Holding");
  co_await engine::WaitSeconds{0.25f};
}

void BottleController::StartStage() {
  if (hasStarted) return;
  hasStarted = true;
  StartRoutine(MoveIn());
}

void BottleController::SetLiquid(LiquidProperties record) {
  liquidProperties = std::move(record);
  // The first renderer found on the bottle or under it counts as the label; it keeps its texture
  // if the liquid brings none.
  if (auto* label = GetComponentInChildren<engine::Renderer>(true); label && liquidProperties.bottleTexture)
    label->material()->SetMainTexture(liquidProperties.bottleTexture);
  if (engine::GameObject* puddle = Puddle())
    if (auto* r = puddle->GetComponent<engine::Renderer>())
      ApplyLiquidMaterial(*r->material(), liquidProperties.liquidOnGroundMaterial);
  if (liquidParticles)
    for (auto* ps : liquidParticles->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      ps->main.startColor.gradientMin = liquidProperties.liquidMinGradient;
      ps->main.startColor.gradientMax = liquidProperties.liquidMaxGradient;
    }
}

void BottleController::OnArrived() {
  if (!ShowsFirstLevelHints()) return;
  // The first level's hint: tip toward pouring and back, then again and again after a pause.
  engine::Transform* part = TiltPart();
  if (!part) return;
  // Taken before the tween starts, while the part still stands upright; read later, it would give
  // a half-tilted angle as the pose to return to.
  const Vec3 upright = engine::EulerAngles(part->rotation());
  const Vec3 tilt = startTiltRotation;
  const float time = startTiltTime, pause = startTiltDelay;
  // Two yoyo loops make one tilt out and back. The completion callback then builds the endless
  // cycle: with the default times of 1, a second's pause, a second to tilt and a second back, 3
  // seconds a round.
  tiltTween = engine::DORotate(part, tilt, time)
                  .SetLoops(2, engine::LoopType::Yoyo)
                  .OnComplete([this, part, tilt, upright, time, pause] {
                    tiltSequence = engine::Tweens::Sequence()
                                       .AppendInterval(pause)
                                       .Append(engine::DORotate(part, tilt, time))
                                       .Append(engine::DORotate(part, upright, time))
                                       .SetLoops(-1)
                                       .SetTarget(part);
                  });
}

void BottleController::OnPourStarting() {
  // Both handles are killed because the hint may be in its first tilt or already in the repeating
  // cycle; either would go on turning the part against the pour.
  tiltTween.Kill();
  tiltSequence.Kill();
}

void BottleController::OnFlowStarted() {
  StartSpreadLiquid();
  if (ProgressBar* bar = stage_bar::Get()) {
    bar->SetState(ProgressState::Progress_Start);
    // The bar's rate is the inverse of the pour time: 3 seconds gives about 0.33 per second. A
    // CompleteTime of zero gives speed 0 instead of a division by zero.
    bar->Speed = CompleteTime > 0 ? 1 / CompleteTime : 0;
  }
  // Passed only on the first pour.
  if (!canMove) {
    canMove = true;
    if (!ShowsFirstLevelHints())
      if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
  }
}

void BottleController::WhilePouring() {
  // Only time spent pouring counts, and only a pour can complete: checked outside the pour, a
  // full timer would restart the return upright every frame and the stage would never end.
  Ctimer += engine::Time::deltaTime();
  if (Ctimer >= CompleteTime) CompletePouring();
}

void BottleController::OnFlowStopped() {
  if (ProgressBar* bar = stage_bar::Get()) bar->SetState(ProgressState::Progress_Pause);
}

engine::Routine BottleController::Finish() {
  SetCursor(false);
  // Set before the first wait: StartSpreadLiquid begins a growth only while POURING, so drops
  // still landing as the bottle leaves start none.
  bottleState = BottleState::FINISHED;
  UnsubscribeInput();
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
  Vec3 from = transform()->position();
  for (float t = 0; t < 1;) {
    t = StepOver(t, endMoveTime);
    transform()->SetPosition(engine::Lerp(from, EndLocation, t));
    if (t < 1) co_await engine::NextFrame{};
  }
  pouringSound.Release();
  if (EffectController* effects = EffectController::Instance()) effects->SetPositionAndPlay("Stage", Vec3(0));
  if (UIController* ui = UIController::Instance()) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->CompletePouringStage();
}

void BottleController::StartSpreadLiquid() {
  if (!spreadStarted) {
    spreadStarted = true;
    // The growth is timed to the pouring still left: with CompleteTime 3 and nothing poured yet, 3
    // seconds. It is fixed on the first call and not updated for later pours.
    spreadTime = CompleteTime - Ctimer;
    if (engine::GameObject* puddle = Puddle()) puddle->SetActive(true);
    StartRevengeEffects();
  }
  // One growth at a time: drops landing while it grows add nothing.
  if (bottleState == BottleState::POURING && !spreading_.IsRunning()) spreading_ = StartRoutine(SpreadPuddle());
}

void BottleController::StartRevengeEffects() {
  const bool fire = liquidProperties.liquidType == LiquidType::HotSauce;
  const bool disgusting = liquidProperties.liquidType == LiquidType::Disgusting;
  if (!fire && !disgusting) return;
  EffectController* effects = EffectController::Instance();
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (!effects) return;
  // Without an effects area of the level's own, the bottle's movement bounds are used.
  engine::Bounds area = level && level->effectsBoundry ? level->effectsBoundry->bounds() : bounds;
  auto loop = [&](const char* effect) {
    effects->SetPositionAndPlay(effect, EffectController::GetRandomPosition(area), true, true, area);
  };
  if (fire) loop("Fire");
  if (disgusting) {
    loop("Acid");
    loop("Poison");
  }
}

engine::Routine BottleController::SpreadPuddle() {
  if (IngredientLevelManager* level = IngredientLevelManager::Instance())
    level->SetLiquidSpeed(liquidSpeedWhilePouring);
  engine::Ref<engine::GameObject> puddle = Puddle();
  if (!puddle) co_return;
  // A puddle whose start and full widths are equal is full already (not empty for ever).
  float t =
      spreadStartScale.x == liquidSpreadScale.x
          ? 1.0f
          : engine::Mathf::InverseLerp(spreadStartScale.x, liquidSpreadScale.x, puddle->transform()->localScale().x);
  while (t < 1) {
    t = StepOver(t, spreadTime);
    puddle->transform()->SetLocalScale(engine::Lerp(spreadStartScale, liquidSpreadScale, t));
    SoakPieceBelow();
    if (t < 1) co_await engine::NextFrame{};
    // The puddle may be destroyed between frames, so it is checked before the next step touches
    // it.
    if (!puddle) co_return;
  }
}

void BottleController::SoakPieceBelow() {
  // An empty mask means that OnStart has not run or the layer does not exist; no ray is cast then.
  if (ingredientMask_ == 0) return;
  Vec3 at = cursor ? cursor->transform()->position() : transform()->position();
  engine::RaycastHit hit;
  // The ray starts at height 25 and goes straight down, so of the pieces stacked under the cursor
  // only the topmost is soaked.
  if (!engine::Physics::Raycast(Vec3(at.x, 25, at.z), engine::Vectors::Down, hit, engine::Physics::Infinity,
                                ingredientMask_))
    return;
  IngredientLiquidMix* mix = hit.collider ? hit.collider->GetComponent<IngredientLiquidMix>() : nullptr;
  // The collider hit may sit on a child of the piece, in which case the mix component is looked
  // for on the rigid body's object.
  if (!mix && hit.rigidbody) mix = hit.rigidbody->GetComponent<IngredientLiquidMix>();
  if (mix) mix->MixIngredientMaterial();
}

}  // namespace game
