/*
 * Takes the jelly box from its intro to the interstitial. StartStage plays the intro, brings the
 * hand to the lid and opens the peeling phase; the physics step then waits for a tap, scrubs the
 * lid and drops the cubes, until CompleteStage closes the step. The flags isPeeling, canPeel and
 * isDropping choose the phase, and CompletePeel switches from peeling to dropping.
 */
#include "game/levels/regular/JellyPeeling.h"

#include "engine/pool/PoolManager.h"
#include "game/core/HandController.h"
#include "game/core/InputManager.h"
#include "game/levels/regular/FirstLevelHints.h"

namespace game {

void JellyPeeling::OnCreated() {
  anim = GetComponent<engine::Animator>();
  rbBodies.clear();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) rbBodies.emplace_back(body);
}

void JellyPeeling::OnDisabled() { Listen(false); }

void JellyPeeling::Listen(bool on) {
  InputManager* input = InputManager::Instance();
  // Repeated calls with the same value do nothing, so the tap is never subscribed twice and
  // OnDisabled may call this in whatever phase the box is.
  if (!input || on == listening_) return;
  if (on)
    input->OnTap.Subscribe(this, &JellyPeeling::OnTapped);
  else
    input->OnTap.Unsubscribe(this, &JellyPeeling::OnTapped);
  listening_ = on;
}

engine::Routine JellyPeeling::StartStage() {
  if (anim) anim->SetEnabled(true);
  co_await WaitForClipEnd(anim);
  co_await MoveHandToPeeling();
  if (PeelAnim) {
    PeelAnim->SetEnabled(true);
    if (ShowsFirstLevelHints()) PeelAnim->Play("JellyBox_Wrapper_Start", 0);
  }
  // A tap seen before the lid was live (a panel's, say) must not count as the lid's.
  Listen(true);
  if (InputManager* input = InputManager::Instance()) input->IsTapped = false;
  isPeeling = true;
  ShowTutorial(2);
}

engine::Routine JellyPeeling::MoveHandToPeeling() {
  HandController* hands = HandController::Instance();
  if (!hands || !JellyPeelPoint) co_return;
  co_await hands->MoveHand(1, JellyPeelPoint, 0.5f, false);
  // The controller is looked up again because it may have gone during the move.
  if (HandController* still = HandController::Instance()) still->PlayHandAnimation(1, "Unwrap");
  co_await engine::WaitSeconds{0.4f};
}

void JellyPeeling::OnPhysicsStep() {
  if (isPeeling && !canPeel) {
    InputManager* input = InputManager::Instance();
    // One tap is enough: canPeel stays set, so a later reset of the input does not hold up the
    // scrubbing.
    if (input && input->IsTapped) canPeel = true;
  }
  if (isPeeling && canPeel) Peel();
  if (isDropping) Drop();
}

void JellyPeeling::Peel() {
  if (!PeelAnim) return;
  ScrubResult r = ScrubStep(scrub::kJelly, *PeelAnim, JellyTopDamping, 0, 1, {&peelingSound, nullptr}, OpeningParent());
  if (r.ended) CompletePeel();
}

void JellyPeeling::CompletePeel() {
  timer = 0;
  TotalDropTime = 0;
  SetSwiping(false);
  ResetInput();
  ResetBar();
  HideTutorial();
  PlayStageEffect();
  StopSound(peelingSound);
  if (PeelAnim) PeelAnim->gameObject()->SetActive(false);
  Listen(false);
  isPeeling = false;
  isDropping = true;
  if (anim) anim->Play("2", 0);
}

void JellyPeeling::Drop() {
  float dt = engine::Time::deltaTime();
  TotalDropTime += dt;
  // The gap timer starts only once this delay has passed, so with 0.3 and 0.2 the first cube drops
  // after about 0.5 seconds and the others about 0.2 apart.
  if (TotalDropTime <= JellyDropTime) return;
  timer += dt;
  if (timer <= DropTimeBetJellies) return;
  // Reached one gap after the last cube: with three cubes, indices 0 to 2 drop and the next turn
  // ends the stage.
  if (DroppedJellies >= static_cast<int>(rbBodies.size())) {
    // CompleteStage clears isDropping before its first wait, so it starts once.
    StartRoutine(CompleteStage());
    return;
  }
  engine::Ref<engine::Rigidbody> cube = rbBodies[DroppedJellies];
  // A cube that is already gone still uses up its turn, so the index moves on.
  if (cube) {
    engine::Vec3 at = cube->transform()->position();
    engine::Destroy(cube->gameObject());
    if (JellyPrefab) {
      engine::GameObject* jelly = engine::PoolManager::Spawn(JellyPrefab, at, engine::QuatIdentity, OpeningParent());
      AddPiece(jelly);
    } else if (DroppedJellies == 0) {
      engine::Log::Error("JellyPeeling: no jelly template; the box drops nothing");
    }
  }
  ++DroppedJellies;
  timer = 0;
}

engine::Routine JellyPeeling::CompleteStage() {
  isDropping = false;
  ResetInput();
  if (InputManager* input = InputManager::Instance()) input->IsTapped = false;
  PlayStageEffect();
  Greet();
  LightStageDot();
  if (anim) anim->Play("3", 0);
  // Gives the animator time to enter "3"; tested too early, the wait below would see another state
  // and end at once.
  co_await engine::WaitSeconds{0.1f};
  co_await engine::WaitWhile{[this] { return PlaysBelowEnd(anim.get(), "3"); }};
  HideFirstChild();
  co_await engine::WaitSeconds{1.0f};
  CloseStep();
  ShowInterstitial("post_jelly_open");
}

}  // namespace game
