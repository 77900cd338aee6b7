// The pieces dropped into a popsicle mold.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct PopsicleIngredientProperties {
  std::string name;
  PopsicleIngredientType ingredientType = PopsicleIngredientType::None;
  Icon icon;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class PopsicleIngredientManager : public engine::Component, public Singleton<PopsicleIngredientManager> {
 public:
  std::vector<PopsicleIngredientProperties> ingredientProperties;

  // First run: unlocks every record that is neither VIP nor revenge.
  void Init();
  // First run: carries the older keys over.
  void SetData();
  void SetItemUnlock(int id, int unlock);
  bool CheckItemUnlocked(int id) const;
  // The icon of the record of that type (records are in type order).
  Icon GetIcon(int type) const;

  void OnCreated() override;

 private:
  static std::string Key(const PopsicleIngredientProperties& r) { return "Popsicle Ingredient_" + r.name; }
};

}  // namespace game
