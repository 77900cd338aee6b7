/*
 * Adapts the shared shaker to the cone level: the constructor sets its policy, a pick becomes the
 * shaker's own topping record, and the overrides pass revenge effects and stage ends on to the
 * cone, the interface and the level manager. Each singleton is looked up at the moment of use, and
 * a call that finds none does nothing.
 */
#include "game/levels/kinds/IceCreamToppingController.h"

#include "game/levels/kinds/IceCreamCone.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/tools/ToolBounds.h"
#include "game/ui/UIController.h"

namespace game {

IceCreamToppingController::IceCreamToppingController() {
  policy.resetsInputOnStart = false;
  policy.boundsEachFrame = true;
  policy.pieceScale = 0.5f;
  policy.pausesTimeAtFinish = false;
}

void IceCreamToppingController::SetTopping(ToppingProperties record) {
  currentTopping = std::move(record);
  // Built from the kept copy, because record has been moved from by now.
  Choose(ShakerTopping::Of(currentTopping));
}

engine::Vec3 IceCreamToppingController::DropInTarget() const {
  // Without a work area the base shaker's own target is used.
  if (!boundry) return ToppingShaker::DropInTarget();
  return boundry->bounds().center;
}

void IceCreamToppingController::OnRevengePiece(RevengeType type) {
  IceCreamLevelManager* level = IceCreamLevelManager::Instance();
  if (!level || !level->cone) return;
  if (type == RevengeType::HotPepper) level->cone->EnableFireEffects();
  if (type == RevengeType::Poop) level->cone->EnableStinkEffects();
}

void IceCreamToppingController::OnFinishing() {
  if (UIController* ui = UIController::Instance()) ui->CompleteStage();
}

void IceCreamToppingController::CompleteStage() {
  if (IceCreamLevelManager* level = IceCreamLevelManager::Instance()) level->CompleteToppingStage();
}

}  // namespace game
