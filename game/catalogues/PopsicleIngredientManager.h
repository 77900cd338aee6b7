// The pieces dropped into the popsicle mold, several picks per level.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"

namespace game {

struct PopsicleIngredientProperties {
  std::string name;
  PopsicleIngredientType ingredientType = PopsicleIngredientType::None;  // record i carries type i + 1
  std::string ingredientPrefab;                                          // template of one piece, by resource path
  std::vector<engine::Color> colours;
  Icon icon;
  int dayToUnlock = 0;
  int count = 1;  // pieces per pick
  bool isRV = false;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class PopsicleIngredientManager : public ItemCatalogue<PopsicleIngredientManager, PopsicleIngredientProperties> {
 public:
  std::vector<PopsicleIngredientProperties> ingredientProperties;

  PopsicleIngredientManager();

  std::string GetIngredientType(int id) const { return GetLocation(id); }
  // The pick: keys and the customer, then one ingredient of the popsicle level as a routine of
  // this catalogue.
  void SelectIngredient(int id);
  void Select(int id) override { SelectIngredient(id); }

 protected:
  std::string Location(const PopsicleIngredientProperties& r) const override;
};

}  // namespace game
