/*
 * Supplies the steps that the regular level's openings share. Input, UI, effects and the level
 * flow are looked up afresh at each call; without an input, UI or effect controller a step quietly
 * does nothing, while a missing level flow is logged. CloseStage strings the steps into the usual
 * stage end, and StartPouring, called directly or from ShowInterstitial's continuation, moves the
 * level on. The remaining helpers pick spawn points, switch rigid bodies and wait on animators a
 * frame at a time.
 */
#include "game/levels/regular/IngredientOpening.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/store/Random.h"
#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/SNPInterstitials.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game {

namespace {
// The flow is part of every regular template; without it the pieces have nowhere to go.
IngredientLevelManager* Flow(const char* what) {
  IngredientLevelManager* flow = IngredientLevelManager::Instance();
  // The log names the action that was lost, and the caller only has to test the pointer and skip.
  if (!flow) engine::Log::Error(std::string("opening: no regular level flow to ") + what);
  return flow;
}
}  // namespace

void IngredientOpening::SetSwiping(bool on) {
  if (InputManager* input = InputManager::Instance()) input->IsSwiping = on;
}

void IngredientOpening::ResetInput() {
  if (InputManager* input = InputManager::Instance()) input->Reset();
}

void IngredientOpening::ResetBar() { stage_bar::Reset(); }

void IngredientOpening::ShowTutorial(int hint) {
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(hint);
}

void IngredientOpening::HideTutorial() {
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
}

void IngredientOpening::LightStageDot() {
  if (UIController* ui = UIController::Instance()) ui->CompleteStage();
}

void IngredientOpening::PlayStageEffect() {
  if (EffectController* fx = EffectController::Instance()) fx->SetPositionAndPlay("Stage", engine::Vec3(0));
}

void IngredientOpening::Greet() {
  if (UIController* ui = UIController::Instance()) ui->ShowGreetText();
}

void IngredientOpening::Haptic(HapticKind kind) { HapticFeedbackController::TriggerHaptics(kind); }

void IngredientOpening::CloseStep() {
  if (IngredientLevelManager* flow = Flow("close the opening step")) flow->CompleteStep(kStepName);
}

void IngredientOpening::AddPiece(engine::GameObject* piece) {
  // Tested before the flow is looked up, so a null piece leaves neither a log entry nor an empty
  // slot in the list.
  if (!piece) return;
  if (IngredientLevelManager* flow = Flow("take the opened pieces")) flow->IngredientPieces.emplace_back(piece);
}

void IngredientOpening::HideFirstChild() {
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}

void IngredientOpening::CloseStage(bool heavyHaptic, bool hideFirstChild) {
  // Everything here runs within one call, with input switched off before the visible ending
  // begins. Pouring is not started, so that stays with the caller.
  SetSwiping(false);
  ResetInput();
  if (heavyHaptic) Haptic(HapticKind::HeavyImpact);
  ResetBar();
  LightStageDot();
  PlayStageEffect();
  Greet();
  if (hideFirstChild) HideFirstChild();
  CloseStep();
}

void IngredientOpening::StartPouring() {
  if (IngredientLevelManager* flow = Flow("start pouring")) flow->StartPouringStage();
}

void IngredientOpening::ShowInterstitial(const std::string& placement) {
  // Only the continuation below lifts the time scale again, so both the clock and the pouring
  // depend on it being run.
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show(placement, this, [] {
    engine::Time::SetTimeScale(1);
    StartPouring();
  });
}

// Takes the caller's own handle by reference and clears it, so a second call finds nothing to stop
// or return.
void IngredientOpening::StopSound(engine::Ref<engine::GameObject>& sound) {
  if (sound) {
    if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Stop();
    engine::PoolManager::Despawn(sound.get());
  }
  sound = nullptr;
}

engine::Bounds IngredientOpening::SpawnBounds(const engine::Transform* at, const std::string& who) {
  // A null point gives a box without size at the world origin, and nothing is logged.
  if (!at) return engine::Bounds{engine::Vec3(0), engine::Vec3(0)};
  if (auto* box = at->gameObject()->GetComponent<engine::Collider>()) return box->bounds();
  engine::Log::Error(who + ": the spawn point has no collider; pieces start at its centre");
  return engine::Bounds{at->position(), engine::Vec3(0)};
}

engine::Vec3 IngredientOpening::RandomPointIn(const engine::Bounds& bounds) {
  // Each axis is drawn on its own, so points fill the whole box, including corners a rounder
  // collider would not reach. A box without size gives back its one position.
  engine::Vec3 lo = bounds.min(), hi = bounds.max();
  return {engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y), engine::Random::Range(lo.z, hi.z)};
}

void IngredientOpening::SetKinematic(engine::Transform* root, bool kinematic) {
  if (!root) return;
  for (engine::Rigidbody* body : root->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
    body->SetKinematic(kinematic);
}

engine::Routine IngredientOpening::WaitForClipEnd(engine::Ref<engine::Animator> animator) {
  while (animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1) co_await engine::NextFrame{};
}

engine::Routine IngredientOpening::IntroThenSwipe(engine::Ref<engine::Animator> animator, int hint) {
  if (animator) animator->SetEnabled(true);
  co_await WaitForClipEnd(animator);
  // Tested again, since the animator may have gone while the intro played.
  if (animator) animator->applyRootMotion = true;
  SetSwiping(true);
  ResetInput();
  ShowTutorial(hint);
}

// The name must not be null, as its first character is read. With a name, false can also mean the
// state has not been entered yet, so a caller that has just started it must leave time for the
// switch. At normalized time 0.6 the named state gives true, at 1 false.
bool IngredientOpening::PlaysBelowEnd(const engine::Animator* animator, const char* state) {
  if (!animator) return false;
  engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  return (!*state || info.IsName(state)) && info.normalizedTime < 1;
}

}  // namespace game
