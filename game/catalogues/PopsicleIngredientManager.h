// The pieces dropped into a popsicle mold.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

struct PopsicleIngredientProperties {
  std::string name;
  PopsicleIngredientType ingredientType = PopsicleIngredientType::None;
  Icon icon;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class PopsicleIngredientManager : public ItemCatalogue<PopsicleIngredientManager, PopsicleIngredientProperties> {
 public:
  std::vector<PopsicleIngredientProperties> ingredientProperties;

  PopsicleIngredientManager()
      : ItemCatalogue(&PopsicleIngredientManager::ingredientProperties,
                      {"PopsicleIngredientManager", "Popsicle Ingredient_", FirstRunUnlock::AllButPremium}) {}

  using ItemCatalogue::GetIcon;
};

}  // namespace game
