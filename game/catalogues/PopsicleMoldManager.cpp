/*
 * Starts the popsicle level's game with the picked mold. The constructor configures the
 * ItemCatalogue base without a watched key or video rule, as mold records carry no such flag, so
 * SelectMold only checks the id and marks it seen before it calls the level.
 */
#include "game/catalogues/PopsicleMoldManager.h"

#include "game/levels/kinds/PopsicleLevelManager.h"

namespace game {

PopsicleMoldManager::PopsicleMoldManager()
    : ItemCatalogue(
          &PopsicleMoldManager::moldProperties,
          {.type = ItemType::PopsicleMold,
           .name = "PopsicleMoldManager",
           .keyPrefix = "Mold_",
           .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::VipLevel | CatalogueOp::DayToUnlock |
                     CatalogueOp::GoalIcon | CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order,
           .defaults = DefaultUnlocks::FirstAndDefaults,
           .olderKeyPrefix = "AMold_",
           .impressions = ImpressionRule::VipVideo,
           .order = OrderShapes::Cut}) {}

std::string PopsicleMoldManager::Location(const MoldProperties& r) const {
  switch (r.moldType) {
    case PopsicleMoldType::Butterfly: return "vip_popsicle_mold_butterfly";
    case PopsicleMoldType::Flower: return "vip_popsicle_mold_flower";
    default: return {};
  }
}

void PopsicleMoldManager::SelectMold(int id) {
  const MoldProperties* r = Picked(id);
  if (!r) return;
  MarkSeen(id);
  // The level both makes and runs this routine, so it belongs to the level and not to this
  // catalogue, unlike the ingredient pick.
  if (PopsicleLevelManager* flow = FlowOf<PopsicleLevelManager>(kind().name)) flow->StartRoutine(flow->StartGame(*r));
}

}  // namespace game
