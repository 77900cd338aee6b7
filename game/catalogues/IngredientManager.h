// The ingredients of the regular level. Also owns the spawned template of a regular level.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct IngredientProperties {
  std::string name;
  IngredientType ingredientType = IngredientType::None;  // record i carries type i + 1
  Icon icon;
  bool isVIP = false;
  bool defaultUnlock = false;
  RevengeType revengeType = RevengeType::None;
};

class IngredientManager : public engine::Component, public Singleton<IngredientManager> {
 public:
  std::vector<IngredientProperties> ingredientProperties;
  engine::Ref<engine::GameObject> loadedIngredient;

  // First run: unlocks record 0 and every default record.
  void Init();
  void SetData();
  // A revenge record is also marked as seen.
  void SetItemUnlock(int id, int unlock);
  bool CheckItemUnlocked(int id) const;
  bool IsRevenge(int id) const;
  // Unlocked (or a revenge item on a revenge level) and never chosen.
  bool IsNew(int id) const;
  Icon GetIcon(int type) const;
  // Removes the regular level's template.
  void FinishLevel();

  void OnCreated() override;

 private:
  static std::string Key(const IngredientProperties& r) { return "Ingredient_" + r.name; }
  bool Valid(int id) const { return id >= 0 && static_cast<size_t>(id) < ingredientProperties.size(); }
};

}  // namespace game
