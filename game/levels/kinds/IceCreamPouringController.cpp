/*
 * Fills the cone's mold from the drops that land in it and ends the pouring stage when it is full.
 * SetLiquid opens the input, each landed drop raises the shared progress that drives both the mold
 * and the bar, and Finish closes the input and reports to the level manager.
 */
#include "game/levels/kinds/IceCreamPouringController.h"

#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/levels/kinds/IceCreamConeMold.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game {

namespace {
}  // namespace

// Only drops landing in the mold's cavity fill it.
IceCreamPouringController::IceCreamPouringController() { policy.dropTarget = "Ground"; }

void IceCreamPouringController::SetLiquid(IceCreamLiquidProperties record) {
  liquidProperties = std::move(record);
  hasLiquid_ = true;
  inputEnabled = true;
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(5);
}

// Drops still in the air when the mold fills land after the finish and are ignored here.
void IceCreamPouringController::StartSpreadLiquid(float madeInFrame) {
  if (bottleState == BottleState::FINISHED || !inputEnabled) return;
  AddLandedDrop(liquidSpreadTime, madeInFrame);
  IceCreamLevelManager* level = IceCreamLevelManager::Instance();
  if (level && level->coneMold) level->coneMold->PourLiquid(progress, liquidProperties.revengeType);
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  ProgressBar* bar = stage_bar::Get();
  if (progress < kFull) {
    if (bar) bar->UpdateProgress(progress);
    return;
  }
  // Progress need only reach kFull, so the bar is set to its end outright.
  if (bar) bar->UpdateProgress(1);
  CompletePouring();
}

// Contains no wait, so the whole finish runs in one go. Input is closed before the level is told,
// which starts the machine's departure.
engine::Routine IceCreamPouringController::Finish() {
  inputEnabled = false;
  bottleState = BottleState::FINISHED;
  if (UIController* ui = UIController::Instance()) {
    ui->DisableTutorial(false);
    if (EffectController* effects = EffectController::Instance())
      effects->SetPositionAndPlay("Stage", IceCreamLevelManager::kStageEffectSpot, true);
    ui->ShowGreetText();
    ui->CompleteStage();
  }
  CompletePouringStage();
  co_return;
}

void IceCreamPouringController::CompletePouringStage() {
  if (IceCreamLevelManager* level = IceCreamLevelManager::Instance()) level->CompletePouringStage();
}

}  // namespace game
