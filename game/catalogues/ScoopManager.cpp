/*
 * Handles the pick of a scoop flavour: it records the flavour as seen, then starts the routine by
 * which the ingredient catalogue loads the scoop level with it. An id without a record changes
 * nothing.
 */
#include "game/catalogues/ScoopManager.h"

#include "game/catalogues/IngredientManager.h"

namespace game {

ScoopManager::ScoopManager()
    : ItemCatalogue(&ScoopManager::scoopProperties, {.type = ItemType::Scoop,
                                                     .name = "ScoopManager",
                                                     .keyPrefix = "Scoop_",
                                                     .unlockKey = false,
                                                     .isNew = NewRule::SeenOnly}) {}

void ScoopManager::SetScoop(int id) {
  const ScoopProperties* r = Picked(id);
  if (!r) return;
  // Stored before the catalogue check, so the flavour counts as seen even when no level can be
  // loaded.
  MarkSeen(id);
  IngredientManager* ingredients = IngredientManager::Instance();
  if (!ingredients) {
    engine::Log::Warning("ScoopManager: no ingredient catalogue to load the scoop level");
    return;
  }
  StartRoutine(ingredients->LoadScoopLevel(*r));
}

}  // namespace game
