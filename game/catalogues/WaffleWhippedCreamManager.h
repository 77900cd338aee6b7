// The whipped creams piped onto a waffle. No locks; the seen key keeps an older leading "A"
// ("AWaffle Cream_" + name + "_New") and is the catalogue's only key.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct WaffleWhippedCreamProperties {
  std::string name;
  WaffleWhippedCreamType creamType = WaffleWhippedCreamType::None;
  LiquidMaterial creamMaterial;
};

class WaffleWhippedCreamManager : public ItemCatalogue<WaffleWhippedCreamManager, WaffleWhippedCreamProperties> {
 public:
  std::vector<WaffleWhippedCreamProperties> whippedCreamProperties;

  WaffleWhippedCreamManager();

  void SelectCream(int id);
  void Select(int id) override { SelectCream(id); }
};

}  // namespace game
