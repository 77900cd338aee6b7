/*
 * Passes the picked popsicle topping to the level's topping controller. The constructor configures
 * the ItemCatalogue base, and SelectTopping uses its lookup and marks before it looks for the
 * level and then for the controller, either of which may be absent.
 */
#include "game/catalogues/PopsicleToppingManager.h"

#include "game/levels/kinds/PopsicleLevelManager.h"

namespace game {

PopsicleToppingManager::PopsicleToppingManager()
    : ItemCatalogue(&PopsicleToppingManager::toppingProperties,
                    {.type = ItemType::PopsicleTopping,
                     .name = "PopsicleToppingManager",
                     .keyPrefix = "Popsicle Topping_",
                     .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::Revenge |
                               CatalogueOp::VipLevel | CatalogueOp::RewardedVideo | CatalogueOp::Location |
                               CatalogueOp::Impressions | CatalogueOp::Order | CatalogueOp::GoalRecord,
                     .watchedKey = true,
                     .defaults = DefaultUnlocks::AllButPremium,
                     .olderKeyPrefix = "APopsicle Topping_",
                     .isRV = VideoRule::RecordUnwatched,
                     .impressions = ImpressionRule::RecordOrVipVideo,
                     .order = OrderShapes::Liquid}) {}

// Two VIP and four revenge toppings have names here; any other type gives an empty string, which
// callers must expect.
std::string PopsicleToppingManager::Location(const PopsicleToppingProperties& r) const {
  switch (r.toppingType) {
    case PopsicleToppingType::Petals: return "vip_popsicle_topping_petals";
    case PopsicleToppingType::Pretzel: return "vip_popsicle_topping_pretzel";
    case PopsicleToppingType::Cockroaches: return "revenge_popsicle_topping_cockroach";
    case PopsicleToppingType::Nails: return "revenge_popsicle_topping_nail";
    case PopsicleToppingType::Worms: return "revenge_popsicle_topping_worm";
    case PopsicleToppingType::HotPepper: return "revenge_popsicle_topping_hotpepper";
    default: return {};
  }
}

void PopsicleToppingManager::SelectTopping(int id) {
  const PopsicleToppingProperties* r = Picked(id);
  if (!r) return;
  // The marks are made before the level is looked up, so they stay even when no topping can be
  // applied.
  MarkSeen(id);
  MarkWatchedIfPaid(id);
  PopsicleLevelManager* flow = FlowOf<PopsicleLevelManager>(kind().name);
  // No level flow ends the pick without a warning from this method; the warning below is for a
  // level that exists but has no controller.
  if (!flow) return;
  if (flow->popsicleToppingController)
    flow->popsicleToppingController->SetTopping(*r);
  else
    engine::Log::Warning("PopsicleToppingManager: the popsicle level has no topping shaker");
}

}  // namespace game
