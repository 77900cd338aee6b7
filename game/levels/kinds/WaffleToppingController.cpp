/*
 * Fits the shared shaker to the waffle level: picks enter through SetTopping, and the finished
 * stage is reported to the level manager.
 */
#include "game/levels/kinds/WaffleToppingController.h"

#include "game/levels/kinds/WaffleLevelManager.h"

namespace game {

WaffleToppingController::WaffleToppingController() {
  policy.resetsInputOnStart = false;
  policy.boundsEachFrame = true;
  policy.pieceScale = 0.75f;
  policy.countsRevenge = false;
  policy.pausesTimeAtFinish = false;
}

void WaffleToppingController::SetTopping(ToppingProperties record) {
  currentTopping = std::move(record);
  // Reads the stored copy, since record has already been moved from.
  Choose(ShakerTopping::Of(currentTopping));
}

void WaffleToppingController::CheckCounts() {
  // At or past the target, so a count that jumps over it still finishes.
  if (currentToppingCount >= finishToppingCount) Finish();
}

void WaffleToppingController::CompleteStage() {
  if (WaffleLevelManager* level = WaffleLevelManager::Instance()) level->CompleteToppingStage();
}

}  // namespace game
