// The regular level's toppings, when the player has unlocked them.
#include "game/levels/regular/IngredientLevelManager.h"

#include "game/core/PlayerData.h"
#include "game/levels/regular/IngredientLevelHelpers.h"

namespace game {

using namespace ingredient_level;

// Without a shaker the stage is still set up after the logged error, so the panel appears and the
// level is not stuck at this point.
void IngredientLevelManager::SetToppingStage() {
  currentLevelState = LevelStates::TOPPING;
  ResetBar();
  if (toppingController)
    toppingController->gameObject()->SetActive(true);
  else
    engine::Log::Error("IngredientLevelManager: no topping shaker");
  UIController* ui = UI();
  if (ui) ui->SetToppingPanel();
  // Only the value 1 swaps the progress bar for the Done button; any other value leaves both as
  // they are.
  if (PlayerData::TOPPINGBARDISABLED.Get() == 1) {
    if (ProgressBar* bar = Bar()) bar->gameObject()->SetActive(false);
    if (ui) Show(ui->DoneButton);
  }
  if (boundry) boundry->gameObject()->SetActive(false);
  StartStep("regular_topping");
}

// The record is taken by value so it can be moved on to the shaker; the error path reads its name
// before any move.
void IngredientLevelManager::SelectTopping(ToppingProperties record) {
  if (!toppingController) {
    engine::Log::Error("IngredientLevelManager: no topping shaker for '" + record.name + "'");
    return;
  }
  toppingController->SetTopping(std::move(record));
}

// Rejoins the path that CompleteServingState takes directly when no toppings are unlocked.
void IngredientLevelManager::CompleteToppingStage() {
  CompleteStep("regular_topping");
  if (UIController* ui = UI()) ui->DisableToppingMenu();
  StartRoutine(CompleteLevel());
}

}  // namespace game
