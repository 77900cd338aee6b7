#include "game/catalogues/ToppingManager.h"

namespace game {

void ToppingManager::SetData() {
  ItemCatalogue::SetData();
  for (auto& r : toppingProperties)
    CatalogueKeys::CopyOlder("AIceCreamTopping_" + r.name + "_New", "Ice Cream Topping_" + r.name + "_New");
}

}  // namespace game
