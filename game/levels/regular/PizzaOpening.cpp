/*
 * Runs a box opening as a chain of routines: StartStage plays the intro and then lets input in,
 * OnPhysicsStep polls for the swipe, and Open plays lid and fall before it hands the pieces over
 * and completes the stage. inputEnabled is the gate between intro and opening.
 */
#include "game/levels/regular/PizzaOpening.h"

#include "game/core/InputManager.h"
#include "game/core/SoundManager.h"
#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

void PizzaOpening::TakeAnimator() {
  if (!anim) anim = GetComponentInChildren<engine::Animator>(true);
}

void PizzaOpening::OnStart() { TakeAnimator(); }

engine::Routine PizzaOpening::StartStage() {
  // Taken here as well as in OnStart, so the intro has its animator whichever of the two runs
  // first.
  TakeAnimator();
  co_await IntroThenSwipe(anim, 4);
  inputEnabled = true;
}

void PizzaOpening::OnPhysicsStep() {
  if (!inputEnabled) return;
  InputManager* input = InputManager::Instance();
  if (!input || !input->swipeUp) return;
  // Cleared before Open starts, so a swipe still reported on the next physics step can't open the
  // box twice.
  inputEnabled = false;
  HideTutorial();
  Haptic(HapticKind::LightImpact);
  StartRoutine(Open());
}

engine::Routine PizzaOpening::Open() {
  if (boxAnim) boxAnim->SetEnabled(true);
  if (SoundManager* sounds = SoundManager::Instance())
    openingSound = sounds->PlaySound(SoundType::BoxOpen, OpeningParent());
  co_await engine::WaitSeconds{kLidTime};
  if (anim) anim->Play("Fall", 0);
  co_await engine::WaitSeconds{0.1f};
  co_await engine::WaitWhile{[this] { return PlaysBelowEnd(anim.get()); }};
  Haptic(HapticKind::LightImpact);
  // The animator is off before the pieces change parent, so it no longer drives them.
  if (anim) anim->SetEnabled(false);
  if (!piecesParent) {
    engine::Log::Error("PizzaOpening: no parent for the pieces; nothing is handed over");
  } else {
    for (const auto& piece : pizzaPieces)
      if (piece) piece->transform()->SetParent(piecesParent.get(), true);
    AddPiece(piecesParent->gameObject());
  }
  // Reached without a piecesParent too, so the level goes on with no piece added.
  CompleteStage();
}

std::string PizzaOpening::Placement() {
  IngredientLevelManager* flow = IngredientLevelManager::Instance();
  return flow && flow->ingredientType == IngredientType::Donut ? "post_donut_open" : "post_pizza_open";
}

void PizzaOpening::CompleteStage() {
  StopSound(openingSound);
  CloseStage(true, false);
  ShowInterstitial(Placement());
}

}  // namespace game
