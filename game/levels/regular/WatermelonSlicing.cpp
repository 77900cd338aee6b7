/*
 * Runs the melon step as a chain of routines around a scrub done in physics steps. StartStage
 * brings in the hand, plays the intro and sets isSlicing, which lets OnPhysicsStep call Slice.
 * When the scrub reports its end, CompleteSlice tidies up and waits for MoveSkinOut before it
 * closes the step.
 */
#include "game/levels/regular/WatermelonSlicing.h"

#include "game/core/HandController.h"

namespace game {

void WatermelonSlicing::OnCreated() { anim = GetComponent<engine::Animator>(); }

engine::Routine WatermelonSlicing::StartStage() {
  co_await MoveHandToPeeling();
  if (anim) anim->SetEnabled(true);
  co_await WaitForClipEnd(anim);
  if (anim) anim->SetEnabled(false);
  isSlicing = true;
  ShowTutorial(1);
}

engine::Routine WatermelonSlicing::MoveHandToPeeling() {
  HandController* hands = HandController::Instance();
  if (!hands || !knifeHandPoint) co_return;
  co_await hands->MoveHand(1, knifeHandPoint, 0, true);
  // Looked up again, since the controller may have gone during the wait.
  if (HandController* still = HandController::Instance()) still->PlayHandAnimation(1, "Spatula_Hold_Idle");
}

void WatermelonSlicing::OnPhysicsStep() {
  if (isSlicing) Slice();
}

void WatermelonSlicing::Slice() {
  if (!sliceAnim) return;
  ScrubResult r =
      ScrubStep(scrub::kWatermelon, *sliceAnim, inputDamping, 0, 1, {&slicingSound, nullptr}, OpeningParent());
  // The haptics controller lets one through every 0.1 s.
  if (r.forward) Haptic(HapticKind::LightImpact);
  if (r.ended) StartRoutine(CompleteSlice());
}

engine::Routine WatermelonSlicing::CompleteSlice() {
  // Cleared before anything is awaited, so later physics steps do not scrub on and start a second
  // completion.
  isSlicing = false;
  SetSwiping(false);
  ResetInput();
  ResetBar();
  HideTutorial();
  LightStageDot();
  PlayStageEffect();
  Greet();
  StopSound(slicingSound);
  co_await MoveSkinOut();
  CloseStep();
  ShowInterstitial("post_watermelon_cut");
}

engine::Routine WatermelonSlicing::MoveSkinOut() {
  if (sliceAnim) {
    sliceAnim->Play("Watermelon_Exit", 0);
    // Gives the animator time to enter the exit clip before its progress is tested.
    co_await engine::WaitSeconds{0.01f};
    co_await engine::WaitWhile{[this] { return PlaysBelowEnd(sliceAnim.get()); }};
    if (sliceAnim) sliceAnim->SetEnabled(false);
  }
  if (watermelonPiece) {
    watermelonPiece->transform()->SetParent(OpeningParent(), true);
    AddPiece(watermelonPiece.get());
  }
}

}  // namespace game
