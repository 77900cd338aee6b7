#include "game/levels/kinds/PopsicleToppingController.h"

#include "engine/ui/Button.h"
#include "game/core/InputManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/ui/UIController.h"

namespace game {

namespace {
PopsicleMold* Mold() {
  PopsicleLevelManager* level = PopsicleLevelManager::Instance();
  return level ? level->mold.get() : nullptr;
}
}  // namespace

PopsicleToppingController::PopsicleToppingController() {
  policy.resetsInputOnStart = false;
  policy.pausesTimeAtFinish = false;
  // The popsicle is far larger than a cup's cubes: the pieces are shaken out larger too.
  policy.pieceScale = 2;
}

void PopsicleToppingController::SetTopping(PopsicleToppingProperties topping) {
  currentTopping = std::move(topping);
  Choose(ShakerTopping::Of(currentTopping));
}

engine::Transform* PopsicleToppingController::PieceParent() { return transform()->parent(); }

void PopsicleToppingController::OnRevengePiece(RevengeType type) {
  PopsicleMold* mold = Mold();
  if (!mold) return;
  if (type == RevengeType::Poop) mold->EnableStinkEffects();
  if (type == RevengeType::HotPepper) mold->EnableFireEffects();
}

void PopsicleToppingController::CheckCounts() {
  if (PlayerData::TOPPINGBARDISABLED.Get() == 0) {
    UIController* ui = UIController::Instance();
    if (ui && ui->progressBar) {
      float fill = maxToppingCount > 0 ? static_cast<float>(currentToppingCount) / maxToppingCount : 1.0f;
      ui->progressBar->UpdateProgress(fill);
    }
    // Half an odd count is never reached: no flip then.
    if (static_cast<float>(maxToppingCount) * 0.5f == static_cast<float>(currentToppingCount))
      FlipPopsicle(kHalfWayFlipDelay);
    else if (currentToppingCount >= maxToppingCount)
      ShowDone(true);
  }
  if (currentToppingCount >= finishToppingCount) Finish();
}

void PopsicleToppingController::FlipPopsicle(float delay) {
  // After the end the popsicle stays as it is served.
  if (finished) return;
  StopAllRoutines();
  StartRoutine(RotatePopsicle(delay));
}

void PopsicleToppingController::SetButtonsInteractable(bool on) {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  for (const auto& button : {ui->PopsicleFlipButton, ui->DoneButton})
    if (button)
      if (auto* b = button->GetComponent<engine::Button>()) b->interactable = on;
}

engine::Routine PopsicleToppingController::RotatePopsicle(float delay) {
  SetButtonsInteractable(false);
  isPouring = false;
  pourTween.Kill();
  inputEnabled = false;
  isHeld = false;
  SetCursor(false);
  co_await engine::WaitSeconds{delay};
  if (engine::Ref<PopsicleMold> mold = Mold()) {
    engine::RoutineHandle flip = mold->StartRoutine(mold->Flip());
    co_await flip;
  }
  co_await engine::WaitSeconds{kAfterFlip};
  // Before the shaker has come in there is nothing to shake with: input waits for the drop-in.
  if (started) {
    SetCursor(true);
    inputEnabled = true;
    if (InputManager* input = InputManager::Instance()) input->ResetMousePos();
    if (toppingContainer) startPos = toppingContainer->position();
  }
  if (UIController* ui = UIController::Instance(); ui && ui->PopsicleFlipButton)
    ui->PopsicleFlipButton->SetActive(true);
  SetButtonsInteractable(true);
}

void PopsicleToppingController::OnFinishing() {
  if (UIController* ui = UIController::Instance(); ui && ui->PopsicleFlipButton)
    ui->PopsicleFlipButton->SetActive(false);
  // A finish during a flip must not leave the buttons dead for the next topping stage.
  SetButtonsInteractable(true);
}

void PopsicleToppingController::CompleteStage() {
  if (PopsicleLevelManager* level = PopsicleLevelManager::Instance()) level->CompleteToppingStage();
}

}  // namespace game
