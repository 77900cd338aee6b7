// The ingredients mixed into the waffle dough. Every one is unlocked again on the catalogue's
// first frame after every scene load.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct WaffleIngredientProperties {
  std::string name;
  WaffleIngredientType ingredientType = WaffleIngredientType::None;
  std::string ingredient;        // templates, by resource path: the whole ingredient...
  std::string ingredientPieces;  // ...and its pieces in the dough
  int amount = 1;
  Axis rotateAxis = Axis::None;
  LiquidMaterial mixMaterial;
  Icon icon;
  bool isVIP = false;
};

class WaffleIngredientManager : public ItemCatalogue<WaffleIngredientManager, WaffleIngredientProperties> {
 public:
  std::vector<WaffleIngredientProperties> ingredientProperties;

  WaffleIngredientManager();

  void SelectIngredient(int id);
  void Select(int id) override { SelectIngredient(id); }
};

}  // namespace game
