/*
 * Sets the rules of the waffle spread catalogue and passes a picked spread to the waffle level.
 * The pick is marked as seen before the level is looked up, so the mark doesn't depend on the
 * level being there.
 */
#include "game/catalogues/WaffleSpreadManager.h"

#include "game/levels/kinds/WaffleLevelManager.h"

namespace game {

WaffleSpreadManager::WaffleSpreadManager()
    : ItemCatalogue(&WaffleSpreadManager::spreadProperties, {.type = ItemType::WaffleSpread,
                                                             .name = "WaffleSpreadManager",
                                                             .keyPrefix = "Waffle Spread_",
                                                             .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll |
                                                                       CatalogueOp::VipLevel | CatalogueOp::Order,
                                                             .defaults = DefaultUnlocks::EveryStartAll,
                                                             .order = OrderShapes::Liquid}) {}

void WaffleSpreadManager::SelectSpread(int id) {
  const WaffleSpreadProperties* r = Picked(id);
  if (!r) return;
  MarkSeen(id);
  // The level's SelectSpread gives back a routine, so it has to be started. It runs on this
  // catalogue, not on the level.
  if (WaffleLevelManager* flow = FlowOf<WaffleLevelManager>(kind().name)) StartRoutine(flow->SelectSpread(*r));
}

}  // namespace game
