// The ingredients of the regular level. Their pick loads the level template of a regular level,
// which this catalogue owns until the level changes or the next pick.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ScoopManager.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

class IngredientLevelManager;

struct IngredientProperties {
  std::string name;
  IngredientType ingredientType = IngredientType::None;  // record i carries type i + 1
  std::string ingredientPrefab;                          // level template, below "Levels/"
  Icon icon;
  int dayToUnlock = 0;
  bool isRV = false;
  bool isVIP = false;
  bool defaultUnlock = false;
  bool dailyUnlock = false;  // left out of the panel while locked
  RevengeType revengeType = RevengeType::None;
};

class IngredientManager : public ItemCatalogue<IngredientManager, IngredientProperties> {
 public:
  std::vector<IngredientProperties> ingredientProperties;
  // Its template is the scoop levels' one.
  IngredientProperties scoopIngredientProperties;
  // The regular level in play, spawned by the last pick.
  engine::Ref<engine::GameObject> loadedIngredient;

  IngredientManager();

  // A revenge record is also marked as seen.
  void SetItemUnlock(int id, int unlock) override;
  void UnlockAllIngredients() { UnlockAll(); }
  // Only revenge items paid with a video that are still locked.
  void ResetRVWatched() override;
  std::string GetIngredientType(int id) const { return GetLocation(id); }
  const IngredientProperties* GetGoalIngredient() const { return GoalRecord(); }

  // The pick: keys, the revenge goal, the camera, then the level template and its flow.
  // Runs as a routine of this catalogue.
  engine::Routine LoadIngredient(int id);
  engine::Routine LoadScoopLevel(ScoopProperties scoopRecord);
  // Removes the regular level's template.
  void FinishLevel();
  void Select(int id) override { StartRoutine(LoadIngredient(id)); }

 protected:
  std::string Location(const IngredientProperties& r) const override;

 private:
  void DestroyLoadedLevel();
  // Spawns "Levels/" + prefab through the pool as the level in play and returns its flow; null
  // when there is no such template (logged, naming the record).
  IngredientLevelManager* SpawnLevel(const std::string& prefab, const std::string& recordName);
};

}  // namespace game
