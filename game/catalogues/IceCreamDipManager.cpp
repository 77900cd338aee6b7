/*
 * Sets up the dips as a kind without locks and passes a picked dip to the ice-cream level flow.
 */
#include "game/catalogues/IceCreamDipManager.h"

#include "game/levels/kinds/IceCreamLevelManager.h"

namespace game {

// Without an unlock key every valid id reads as unlocked, and SetItemUnlock only logs a warning.
// No order is given, so GetOrder returns an empty list.
IceCreamDipManager::IceCreamDipManager()
    : ItemCatalogue(&IceCreamDipManager::dipProperties, {.type = ItemType::IceCreamDip,
                                                         .name = "IceCreamDipManager",
                                                         .keyPrefix = "Ice Cream Dip_",
                                                         .unlockKey = false,
                                                         .isNew = NewRule::SeenOnly}) {}

void IceCreamDipManager::SelectDip(int id) {
  const IceCreamDipProperties* r = Picked(id);
  if (!r) return;
  MarkSeen(id);
  if (IceCreamLevelManager* flow = FlowOf<IceCreamLevelManager>(kind().name)) flow->SetDip(*r);
}

}  // namespace game
