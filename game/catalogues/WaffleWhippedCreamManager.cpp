/*
 * Sets up the whipped cream catalogue with its key rules, and turns a pick into a seen mark
 * followed by a call into the waffle level.
 */
#include "game/catalogues/WaffleWhippedCreamManager.h"

#include "game/levels/kinds/WaffleLevelManager.h"

namespace game {

WaffleWhippedCreamManager::WaffleWhippedCreamManager()
    : ItemCatalogue(&WaffleWhippedCreamManager::whippedCreamProperties, {.type = ItemType::WaffleWhippedCream,
                                                                         .name = "WaffleWhippedCreamManager",
                                                                         .keyPrefix = "AWaffle Cream_",
                                                                         .unlockKey = false,
                                                                         .isNew = NewRule::SeenOnly}) {}

void WaffleWhippedCreamManager::SelectCream(int id) {
  const WaffleWhippedCreamProperties* r = Picked(id);
  // With no entry for the id, nothing is marked and no level is told.
  if (!r) return;
  MarkSeen(id);
  // The seen mark stays even when no waffle level is found.
  if (WaffleLevelManager* flow = FlowOf<WaffleLevelManager>(kind().name)) flow->SelectWhippedCream(*r);
}

}  // namespace game
