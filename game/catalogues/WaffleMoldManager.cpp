/*
 * Sets the rules of the waffle mold catalogue and hands a picked mold to the waffle level. As the
 * seen mark comes before the level lookup, it is kept even if no waffle level is found.
 */
#include "game/catalogues/WaffleMoldManager.h"

#include "game/levels/kinds/WaffleLevelManager.h"

namespace game {

WaffleMoldManager::WaffleMoldManager()
    : ItemCatalogue(&WaffleMoldManager::moldProperties,
                    {.type = ItemType::WaffleMold,
                     .name = "WaffleMoldManager",
                     .keyPrefix = "Waffle Mold_",
                     .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::VipLevel |
                               CatalogueOp::DayToUnlock | CatalogueOp::Order,
                     .defaults = DefaultUnlocks::EveryStartAllButVIP,
                     .order = OrderShapes::Liquid}) {}

void WaffleMoldManager::SelectMold(int id) {
  const WaffleMoldProperties* r = Picked(id);
  // Nothing is stored for an id without a record.
  if (!r) return;
  MarkSeen(id);
  if (WaffleLevelManager* flow = FlowOf<WaffleLevelManager>(kind().name)) flow->SelectMold(*r);
}

}  // namespace game
