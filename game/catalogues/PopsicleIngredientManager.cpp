/*
 * Handles the pick of a popsicle ingredient: it checks the id, records the pick, then hands the
 * record to the popsicle level. The constructor tells the ItemCatalogue base which operations and
 * rules apply, and SelectIngredient relies on the base for the lookup and the marks.
 */
#include "game/catalogues/PopsicleIngredientManager.h"

#include "game/levels/kinds/PopsicleLevelManager.h"

namespace game {

PopsicleIngredientManager::PopsicleIngredientManager()
    : ItemCatalogue(
          &PopsicleIngredientManager::ingredientProperties,
          {.type = ItemType::PopsicleIngredient,
           .name = "PopsicleIngredientManager",
           .keyPrefix = "Popsicle Ingredient_",
           .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::Revenge | CatalogueOp::VipLevel |
                     CatalogueOp::RewardedVideo | CatalogueOp::DayToUnlock | CatalogueOp::GoalIcon |
                     CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order,
           .watchedKey = true,
           .defaults = DefaultUnlocks::AllButPremium,
           .olderKeyPrefix = "APopsicle Ingredient_",
           .isRV = VideoRule::RecordUnwatched,
           .impressions = ImpressionRule::RecordOrVipVideo,
           .order = OrderShapes::Liquid}) {}

// Only the two candies have a location name; Kiwi, for example, gives an empty string.
std::string PopsicleIngredientManager::Location(const PopsicleIngredientProperties& r) const {
  switch (r.ingredientType) {
    case PopsicleIngredientType::PumpkinCandy: return "vip_popsicle_ingredient_pumpkincandy";
    case PopsicleIngredientType::RainbowCandy: return "vip_popsicle_ingredient_rainbowcandy";
    default: return {};
  }
}

void PopsicleIngredientManager::SelectIngredient(int id) {
  const PopsicleIngredientProperties* r = Picked(id);
  // Must come before the marks, so that a refused id leaves no trace and r is never dereferenced
  // as null.
  if (!r) return;
  MarkSeen(id);
  MarkWatchedIfPaid(id);
  if (IsRevenge(id)) CountRevengePick();
  // The level receives the record itself rather than its id, and the returned routine runs on this
  // catalogue.
  if (PopsicleLevelManager* flow = FlowOf<PopsicleLevelManager>(kind().name)) StartRoutine(flow->SelectIngredient(*r));
}

}  // namespace game
