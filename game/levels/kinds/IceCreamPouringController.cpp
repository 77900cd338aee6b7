#include "game/levels/kinds/IceCreamPouringController.h"

#include "engine/render/Renderer.h"
#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/levels/kinds/IceCreamConeMold.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/tools/LiquidTint.h"
#include "game/ui/UIController.h"

namespace game {

namespace {
constexpr int kLightImpact = 4;
constexpr float kFull = 0.99f;
}  // namespace

IceCreamPouringController::IceCreamPouringController() {
  policy.followsFinger = false;
  policy.tilts = false;
  policy.flowDelay = 0;
  policy.marksPouring = false;
  policy.emitsDrops = true;
  policy.dropsAlongSpout = false;
  policy.dropsUnderGrandparent = false;
  policy.dropTarget = "Ground";
  policy.pourSound = SoundType::PopsicleSyrup;
}

void IceCreamPouringController::OnStart() { SubscribeInput(); }

void IceCreamPouringController::SetLiquid(IceCreamLiquidProperties record) {
  liquidProperties = std::move(record);
  hasLiquid_ = true;
  inputEnabled = true;
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(5);
}

void IceCreamPouringController::OnPourStarting() {
  if (tutorialShown) return;
  tutorialShown = true;
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
}

void IceCreamPouringController::DressDrop(engine::GameObject* drop) {
  if (auto* r = drop->GetComponentInChildren<engine::Renderer>())
    ApplyLiquidMaterial(*r->material(), liquidProperties.liquidOnGroundMaterial);
}

void IceCreamPouringController::StartSpreadLiquid() {
  if (bottleState == BottleState::FINISHED || !inputEnabled) return;
  progress += engine::Time::deltaTime() / (liquidSpreadTime > 0 ? liquidSpreadTime : engine::Time::deltaTime());
  IceCreamLevelManager* level = IceCreamLevelManager::Instance();
  if (level && level->coneMold) level->coneMold->PourLiquid(progress, liquidProperties.revengeType);
  HapticFeedbackController::TriggerHaptics(kLightImpact);
  UIController* ui = UIController::Instance();
  ProgressBar* bar = ui ? ui->progressBar.get() : nullptr;
  if (progress < kFull) {
    if (bar) bar->UpdateProgress(progress);
    return;
  }
  if (bar) bar->UpdateProgress(1);
  CompletePouring();
}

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
  if (IceCreamLevelManager* level = IceCreamLevelManager::Instance()) level->CompletePouringStage();
  co_return;
}

}  // namespace game
