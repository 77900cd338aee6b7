/*
 * Sets the rules of the waffle ingredient catalogue and passes a picked ingredient to the waffle
 * level. The pick is marked as seen first, so that is stored even when no waffle level is running.
 */
#include "game/catalogues/WaffleIngredientManager.h"

#include "game/levels/kinds/WaffleLevelManager.h"

namespace game {

WaffleIngredientManager::WaffleIngredientManager()
    : ItemCatalogue(
          &WaffleIngredientManager::ingredientProperties,
          {.type = ItemType::WaffleIngredient,
           .name = "WaffleIngredientManager",
           .keyPrefix = "Waffle Ingredient_",
           .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::VipLevel | CatalogueOp::Order,
           .defaults = DefaultUnlocks::EveryStartAll,
           .order = OrderShapes::Liquid}) {}

void WaffleIngredientManager::SelectIngredient(int id) {
  const WaffleIngredientProperties* r = Picked(id);
  // An id without a record marks nothing.
  if (!r) return;
  MarkSeen(id);
  if (WaffleLevelManager* flow = FlowOf<WaffleLevelManager>(kind().name)) flow->SelectIngredient(*r);
}

}  // namespace game
