/*
 * Registers the clip event names as messages and passes each to the running WaffleLevelManager.
 * The instance is looked up at each event, and an event without one does nothing.
 * FinishDoughSpread and FinishWhippedCream move the level on to its next step, while the other two
 * change sound and looks.
 */
#include "game/levels/kinds/WaffleAnim.h"

#include "game/levels/kinds/WaffleLevelManager.h"

namespace game {

void WaffleAnim::OnCreated() {
  RegisterMessage("PlayPouringSound", [this] { PlayPouringSound(); });
  RegisterMessage("StartDoughSpread", [this] { StartDoughSpread(); });
  RegisterMessage("FinishDoughSpread", [this] { FinishDoughSpread(); });
  RegisterMessage("FinishWhippedCream", [this] { FinishWhippedCream(); });
}

void WaffleAnim::PlayPouringSound() {
  if (WaffleLevelManager* level = WaffleLevelManager::Instance()) level->PlayPouringSound();
}

void WaffleAnim::StartDoughSpread() {
  WaffleLevelManager* level = WaffleLevelManager::Instance();
  if (level && level->waffleMold && level->waffleMold->dough) level->waffleMold->dough->SetActive(true);
}

void WaffleAnim::FinishDoughSpread() {
  if (WaffleLevelManager* level = WaffleLevelManager::Instance()) level->CompletePouring();
}

void WaffleAnim::FinishWhippedCream() {
  if (WaffleLevelManager* level = WaffleLevelManager::Instance()) level->CompleteWhippedCreamStage();
}

}  // namespace game
