/*
 * Pours from a spout that stays in place and measures the fill by landed drops. A landed drop goes
 * through AddLandedDrop, which raises progress, and CheckProgress then shows it on the bar and
 * ends the pour once the mold counts as full. Finish closes the stage: input off, sound released,
 * effect and greeting shown, and the derived class's CompletePouringStage last.
 */
#include "game/levels/kinds/FixedSpoutPourer.h"

#include "engine/render/Renderer.h"
#include "game/core/EffectController.h"
#include "game/tools/LiquidTint.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game {

PourerPolicy FixedSpoutPourer::SpoutPolicy() {
  PourerPolicy spout;
  spout.followsFinger = false;
  spout.tilts = false;
  spout.flowDelay = 0;
  spout.marksPouring = false;
  spout.emitsDrops = true;
  spout.dropsAlongSpout = false;
  spout.dropsUnderGrandparent = false;
  spout.dropTarget = "Popsicle Liquid";
  spout.pourSound = SoundType::PopsicleSyrup;
  return spout;
}

FixedSpoutPourer::FixedSpoutPourer() { policy = SpoutPolicy(); }

// Taps and releases only: a fixed spout is never dragged.
void FixedSpoutPourer::OnStart() { SubscribeInput(); }

void FixedSpoutPourer::OnPourStarting() {
  if (tutorialShown) return;
  tutorialShown = true;
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
}

void FixedSpoutPourer::DressDrop(engine::GameObject* drop) {
  // With no look or no renderer the drop keeps the material it came with.
  const LiquidMaterial* look = DropLook();
  if (!look) return;
  if (auto* r = drop->GetComponentInChildren<engine::Renderer>()) ApplyLiquidMaterial(*r->material(), *look);
}

float FixedSpoutPourer::DropCredit(float madeInFrame) {
  constexpr float kFramesPerSecond = 60;  // the rate the fill times were tuned at
  // With a physics step of 0.02 s, a drop made in a 1/60 s frame earns 0.02 s and one made in a
  // 1/30 s frame earns 0.04 s, so half as many drops fill just as fast.
  return madeInFrame * kFramesPerSecond * engine::Time::fixedDeltaTime();
}

void FixedSpoutPourer::AddLandedDrop(float fillTime, float madeInFrame) {
  // A fill time of zero or less fills the mold with a single drop instead of dividing by zero.
  progress += fillTime > 0 ? DropCredit(madeInFrame) / fillTime : 1.0f;
}

void FixedSpoutPourer::CheckProgress() {
  // Drops may still land after the end; this keeps OnFull and CompletePouring from running again.
  if (bottleState == BottleState::FINISHED) return;
  ProgressBar* bar = stage_bar::Get();
  if (bar) bar->UpdateProgress(progress);
  if (progress < kFull) return;
  // Runs while bottleState is not yet FINISHED, so an override still sees the pour as open.
  OnFull();
  // The fill can stop at 0.99, so the bar is brought to its end by hand.
  if (bar) bar->UpdateProgress(1);
  // What is still falling lands without effect from here on.
  bottleState = BottleState::FINISHED;
  CompletePouring();
}

engine::Routine FixedSpoutPourer::Finish() {
  inputEnabled = false;
  bottleState = BottleState::FINISHED;
  pouringSound.Release();
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
  if (EffectController* effects = EffectController::Instance())
    effects->SetPositionAndPlay("Stage", engine::Vec3(30, 0, 0), true);
  if (UIController* ui = UIController::Instance()) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
  CompletePouringStage();
  co_return;
}

}  // namespace game
