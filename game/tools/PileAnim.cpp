/*
 * Binds four message names to handlers that pass each event on to the level manager, the spatula
 * rig or the haptics. The component keeps no state of its own, and a handler whose manager is
 * absent does nothing.
 */
#include "game/tools/PileAnim.h"

#include "game/core/HapticFeedbackController.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/ShapesMorphers.h"
#include "game/tools/SpatulaManager.h"

namespace game {

void PileAnim::OnCreated() {
  RegisterMessage("StartPile", [this] { StartPile(); });
  RegisterMessage("EndPile", [this] { EndPile(); });
  RegisterMessage("StartSpread", [this] { StartSpread(); });
  RegisterMessage("PlayHaptics", [this] { PlayHaptics(); });
}

void PileAnim::StartPile() {
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (!level) return;
  // Either surface may be unset or lack a morpher; it is skipped, and the jelly pieces still move.
  for (engine::GameObject* surface : {level->JellyPile.get(), level->liquidOnGround.get()})
    if (surface)
      if (auto* pile = surface->GetComponent<PileShapesMorpher>()) pile->SetPileState(PileState::PILING);
  StartRoutine(level->MoveSmashedJellyPieces());
}

void PileAnim::EndPile() {
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->SetSpreadingState();
}

void PileAnim::StartSpread() {
  // A SpatulaManager on this same object wins; the global instance is only the fallback.
  SpatulaManager* rig = GetComponent<SpatulaManager>();
  if (!rig) rig = SpatulaManager::Instance();
  if (rig) rig->ChangeToSpreadState();
}

void PileAnim::PlayHaptics() { HapticFeedbackController::TriggerHaptics(HapticKind::MediumImpact); }

}  // namespace game
