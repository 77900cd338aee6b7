// The ingredients of the regular level. Also owns the spawned template of a regular level.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

struct IngredientProperties {
  std::string name;
  IngredientType ingredientType = IngredientType::None;  // record i carries type i + 1
  Icon icon;
  bool isVIP = false;
  bool defaultUnlock = false;
  RevengeType revengeType = RevengeType::None;
};

class IngredientManager : public ItemCatalogue<IngredientManager, IngredientProperties> {
 public:
  std::vector<IngredientProperties> ingredientProperties;
  engine::Ref<engine::GameObject> loadedIngredient;

  IngredientManager()
      : ItemCatalogue(&IngredientManager::ingredientProperties,
                      {"IngredientManager", "Ingredient_", FirstRunUnlock::FirstAndDefaults}) {}

  // A revenge record is also marked as seen.
  void SetItemUnlock(int id, int unlock);
  using ItemCatalogue::GetIcon;
  using ItemCatalogue::IsNew;
  using ItemCatalogue::IsRevenge;
  // Removes the regular level's template.
  void FinishLevel();
};

}  // namespace game
