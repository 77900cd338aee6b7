/*
 * Shows or hides the progress bar for the next level-track entry and resets it to empty.
 */
#include "game/catalogues/UnlockItemLoading.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogues/UnlockManager.h"

namespace game {

bool UnlockItemLoading::CheckFill() {
  UnlockManager* track = UnlockManager::Instance();
  // A missing track hides the bar just as a complete one does.
  if (!track || track->AllUnlocked()) {
    gameObject()->SetActive(false);
    return false;
  }
  gameObject()->SetActive(true);
  SetUI();
  return true;
}

void UnlockItemLoading::SetUI() {
  UnlockManager* track = UnlockManager::Instance();
  // Without an entry the old picture stays, while the bar and percentage still go to zero.
  const UnlockProperties* entry = track ? track->GetCurrentUnlock() : nullptr;
  if (ItemImage && entry) ItemImage->sprite = entry->itemImage;
  if (Fill) Fill->SetFillAmount(0);
  if (fillPercent) fillPercent->text = "0%";
  amountToFill = 0;
}

}  // namespace game
