// The regular level's end: the cups handed to the customer.
#include "game/levels/regular/IngredientLevelManager.h"

#include "game/core/CustomerManager.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"
#include "game/levels/regular/IngredientLevelHelpers.h"
#include "game/levels/regular/PaperCup.h"

namespace game {

using engine::Transform;
using namespace ingredient_level;

// Plays the level's ending in order: celebration, half a second, the customer's Receive, one more
// second, then the board is cleared and the cups are served. It is started by
// CompleteServingState, or by CompleteToppingStage when there were toppings.
engine::Routine IngredientLevelManager::CompleteLevel() {
  Camera(0);
  if (CustomerManager* customers = CustomerManager::Instance()) customers->DisableVIPCrown();
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(SoundType::LevelCompletion, Parent());
  HapticFeedbackController::TriggerHaptics(HapticKind::Success);
  PlayEffect("Level");
  PlayEffect("Smile");
  if (UIController* ui = UI()) Hide(ui->GameplayScreen);
  co_await engine::WaitSeconds{0.5f};
  if (CustomerManager* customers = CustomerManager::Instance()) customers->Receive();
  co_await engine::WaitSeconds{1};
  // Nothing of the dessert stays on the board, and nothing outside the cup goes with it.
  HideRemaningCubes();
  // The cup is looked for among inactive children too.
  PaperCup* cup = PaperCups ? PaperCups->GetComponentInChildren<PaperCup>(true) : nullptr;
  if (cup) cup->CheckCubes();
  if (CustomerManager* customers = CustomerManager::Instance())
    StartRoutine(customers->ServeCustomers(PaperCups.get()));
  else
    engine::Log::Warning("IngredientLevelManager: no customers to serve the dessert to");
  // The serving routine is started, not awaited, so gravity is reset without waiting for the
  // customers to be served.
  ResetGravity();
}

void IngredientLevelManager::CompleteServingState() {
  HideRemaningCubes();
  // With toppings unlocked the level's ending is put off until CompleteToppingStage starts it;
  // otherwise it starts here.
  if (PlayerData::TOPPINGSUNLOCKED.Get() != 0)
    SetToppingStage();
  else
    StartRoutine(CompleteLevel());
}

// Switches the leftovers off without destroying them and leaves their holder active, so the second
// call from CompleteLevel does no harm.
void IngredientLevelManager::HideRemaningCubes() {
  if (!JellySpreadToScrap) return;
  for (Transform* child : JellySpreadToScrap->transform()->children()) child->gameObject()->SetActive(false);
}

}  // namespace game
