/*
 * Fits the shared shaker to the regular level: a picked record is kept and converted for the
 * shaker, pieces get the cup as parent, and the end of the stage is passed to the level manager.
 */
#include "game/levels/regular/RegularToppingController.h"

#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/PaperCup.h"

namespace game {

void RegularToppingController::SetTopping(ToppingProperties record) {
  currentTopping = std::move(record);
  // Converts the member, since record has been moved from.
  Choose(ShakerTopping::Of(currentTopping));
}

engine::Transform* RegularToppingController::PieceParent() {
  if (!cup && !warnedCup_) {
    warnedCup_ = true;
    engine::Log::Warning(name() + ": no cup; toppings fall loose");
  }
  return cup.get();
}

void RegularToppingController::OnRevengePiece(RevengeType type) {
  if (type != RevengeType::Poop) return;
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  // Without a level manager or cups the poop piece simply has no extra effect.
  if (!level || !level->PaperCups) return;
  if (auto* paperCup = level->PaperCups->GetComponentInChildren<PaperCup>(true)) paperCup->ActivateStinkEffects();
}

void RegularToppingController::CompleteStage() {
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->CompleteToppingStage();
}

}  // namespace game
