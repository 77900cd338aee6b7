/*
 * Runs the cut as two coroutines with a per-frame check between them. StartCut places the hands
 * and cutter, waits, opens swipe input and sets armed_. OnFrame then watches for the swipe and
 * sets isCut before it starts Cut, so later frames cannot start a second one. Cut steps through
 * animation, effects and physics on fixed waits, then stops time and leaves the hand-over to the
 * interstitial's callback. Managers reached through Instance() are tested for null, so a scene
 * without one skips just that part.
 */
#include "game/tools/ShapeCutter.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/store/Random.h"
#include "game/core/EffectController.h"
#include "game/core/HandController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/SNPInterstitials.h"
#include "game/core/SoundManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

// Gives null both for no object and for no animator, so callers need a single test.
engine::Animator* AnimatorOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Animator>() : nullptr; }

}  // namespace

void ShapeCutter::OnStart() { StartRoutine(StartCut()); }

engine::Routine ShapeCutter::StartCut() {
  HandController* hands = HandController::Instance();
  if (hands) hands->ResetHandPositions(false);
  if (JellyCutter) {
    JellyCutter->SetActive(true);
    for (int i = 0; i < 2; ++i) {
      engine::Transform* grip = JellyCutter->transform()->GetChild(i);
      if (!hands || !grip) continue;
      StartRoutine(hands->MoveHand(i, grip, 0, true));
      hands->PlayHandAnimation(i, "Spatula_Hold_Idle");
    }
    if (engine::Animator* a = AnimatorOf(JellyCutter.get())) a->SetEnabled(true);
  }
  co_await engine::WaitSeconds{1};
  if (InputManager* input = InputManager::Instance()) {
    input->Reset();
    input->IsSwiping = true;
  }
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(2);
  if (LevelManager::LEVELCOUNT.Get() == 0)
    if (engine::Animator* a = AnimatorOf(JellyCutter.get())) a->Play("CutterStart");
  armed_ = true;
}

void ShapeCutter::OnFrame() {
  InputManager* input = InputManager::Instance();
  if (isCut || !armed_ || !input || !input->swipeDown) return;
  isCut = true;
  StartRoutine(Cut());
}

// The waits add up to 0.05 + 0.5 + 1 + 0.75 = 2.3 seconds from swipe to interstitial; the spread
// is swapped for the pieces 0.55 seconds in.
engine::Routine ShapeCutter::Cut() {
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
  if (InputManager* input = InputManager::Instance()) {
    input->Reset();
    input->IsSwiping = false;
  }
  if (SoundManager* sounds = SoundManager::Instance())
    // A one-shot: back to the pool once it has played.
    if (engine::GameObject* cut =
            sounds->PlaySound(SoundType::ShapeCut, JellyCutter ? JellyCutter->transform() : transform()))
      engine::PoolManager::Despawn(cut, 2);
  co_await engine::WaitSeconds{0.05f};
  if (engine::Animator* a = AnimatorOf(JellyCutter.get())) a->SetTrigger("Cut");
  co_await engine::WaitSeconds{0.5f};

  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (level && level->IngredientSpreadComplete) level->IngredientSpreadComplete->SetActive(false);
  if (EffectController* fx = EffectController::Instance()) {
    fx->DisableEffect("Acid");
    fx->DisableEffect("Poison");
    fx->DisableEffect("Fire");
    fx->StopLoops();
  }
  if (JellyPiecesParent) {
    // Materials are set before the parent is activated, so the pieces first appear with the piling
    // material.
    if (level)
      for (engine::Transform* piece : JellyPiecesParent->transform()->children())
        level->SetPilingMaterial(piece->gameObject());
    JellyPiecesParent->SetActive(true);
  }
  // The stronger gravity holds until ResetGravity after the one-second wait, so it covers both the
  // jump and the fall.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->MultiplyGravity(gravityMultiplier);
  if (JellyPiecesParent)
    for (engine::Rigidbody* body : JellyPiecesParent->GetComponentsInChildren<engine::Rigidbody>(true)) {
      // A kinematic body does not respond to forces, so this has to be cleared before the impulse.
      body->SetKinematic(false);
      body->SetUseGravity(true);
      body->AddForce(engine::Vectors::Up * engine::Random::Range(minForce, maxForce), engine::ForceMode::Impulse);
    }
  HapticFeedbackController::TriggerHaptics(HapticKind::HeavyImpact);
  co_await engine::WaitSeconds{1};

  // The bodies' constraints are lifted only now, so axes they had locked stay locked during the
  // jump.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
  if (JellyPiecesParent)
    for (engine::Rigidbody* body : JellyPiecesParent->GetComponentsInChildren<engine::Rigidbody>(true))
      body->SetConstraints(engine::RigidbodyConstraints::None);
  if (engine::Animator* a = AnimatorOf(JellyCutter.get())) a->Play("CutterExit");
  co_await engine::WaitSeconds{0.75f};

  // Looked up again because 1.75 seconds of waiting have passed since the pointer was last used.
  if ((level = IngredientLevelManager::Instance())) level->CompleteStep("regular_cut");
  // Within this class only the callback below sets the scale back to 1, so the game stands still
  // until it runs.
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_cutting_regular", this, [this] {
    engine::Time::SetTimeScale(1);
    if (IngredientLevelManager* flow = IngredientLevelManager::Instance())
      flow->SetScrappingStage(JellyPiecesParent.get());
  });
}

}  // namespace game
