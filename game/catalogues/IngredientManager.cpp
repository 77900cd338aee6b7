#include "game/catalogues/IngredientManager.h"

namespace game {

void IngredientManager::SetItemUnlock(int id, int unlock) {
  ItemCatalogue::SetItemUnlock(id, unlock);
  if (IsRevenge(id)) engine::Prefs::SetInt(CatalogueKeys::NewKey(Key(ingredientProperties[id])), 1);
}

void IngredientManager::FinishLevel() {
  if (!loadedIngredient) return;
  engine::Destroy(loadedIngredient.get());
  loadedIngredient.reset();
}

}  // namespace game
