/*
 * Turns a finger drag into the speed of the cone's roll animation and closes the stage when that
 * animation is nearly over. Init arms it, OnFrame feeds the drag to the animator and the bar, and
 * Complete disarms it before handing the flow back to the level manager.
 */
#include "game/levels/kinds/IceCreamRolling.h"

#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/KindStages.h"
#include "game/ui/UIController.h"

namespace game {

namespace {
constexpr const char* kRoll = "Roll";
// The drag's speed was tuned as a share of a 60 fps frame; the animator already runs by time, so
// a real frame time here would roll four times faster at 15 fps.
constexpr float kTunedFrameTime = 1.0f / 60.0f;
}  // namespace

void IceCreamRolling::Init(engine::GameObject* coneObject) {
  coneAnim = coneObject ? coneObject->GetComponent<engine::Animator>() : nullptr;
  // A cone without an animator can't be rolled, so the stage is completed rather than leaving the
  // level stuck.
  if (!coneAnim) {
    engine::Log::Error(name() + ": the cone has no roll to play; the stage ends at once");
    Complete();
    return;
  }
  coneAnim->SetEnabled(true);
  if (InputManager* input = InputManager::Instance()) {
    // Clears what earlier stages left in the input before swipe mode starts.
    input->Reset();
    input->SetSwipe(true);
  }
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(1);
  canRoll = true;
}

void IceCreamRolling::OnFrame() {
  if (!canRoll || !coneAnim) return;
  coneAnim->Play(kRoll);
  InputManager* input = InputManager::Instance();
  float dx = input ? input->SwipeDelta().x : 0;
  if (dx > 0) {
    // A drag of 120 at sensitivity 0.5 gives 120 / 60 * 0.5 = 1, the animation's normal speed.
    coneAnim->SetFloat("Speed", dx * kTunedFrameTime * inputSensitivity);
    if (UIController* ui = UIController::Instance(); ui && ui->progressBar)
      ui->progressBar->UpdateProgress(engine::Mathf::Clamp01(coneAnim->GetCurrentAnimatorStateInfo(0).normalizedTime));
    rollingSound.On(SoundType::Rolling, transform()->parent());
    HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  } else {
    // Zero speed holds the roll at its present pose, so progress is kept for the next drag.
    coneAnim->SetFloat("Speed", 0);
    rollingSound.Stop();
  }
  engine::AnimatorStateInfo info = coneAnim->GetCurrentAnimatorStateInfo(0);
  // The state's name is checked too, because another animation's time must not count as a finished
  // roll.
  if (info.normalizedTime > kDone && info.IsName(kRoll)) Complete();
}

void IceCreamRolling::Complete() {
  // Cleared first, so OnFrame can't complete the stage again while the interstitial is up.
  canRoll = false;
  rollingSound.Release();
  if (InputManager* input = InputManager::Instance()) {
    input->Reset();
    input->IsTapped = false;
  }
  UIController* ui = UIController::Instance();
  if (ui) ui->DisableTutorial(false);
  if (EffectController* effects = EffectController::Instance())
    effects->SetPositionAndPlay("Stage", IceCreamLevelManager::kStageEffectSpot, true);
  if (ui) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
  IceCreamLevelManager* level = IceCreamLevelManager::Instance();
  if (level) level->CompleteStep("cone_roll");
  // The callback looks the manager up anew instead of keeping the pointer above, which may be
  // stale by the time it runs.
  KindStages::Interstitial("post_rolling_cone", this, true, [] {
    if (IceCreamLevelManager* l = IceCreamLevelManager::Instance()) l->CompleteRollingStage();
  });
}

}  // namespace game
