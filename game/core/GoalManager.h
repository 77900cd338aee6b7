// The seeds from which the goals of the level kinds are drawn.
#pragma once
#include "engine/core/Core.h"
#include "game/core/LevelTypes.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class GoalManager : public engine::Component, public Singleton<GoalManager> {
 public:
  static inline PersistedInt INGREDIENTINDEX{"ingredientIndex"};
  static inline PersistedInt LIQUIDINDEX{"liquidIndex"};
  static inline PersistedInt CUTINDEX{"cutIndex"};
  static inline PersistedInt POPSICLEMOLDINDEX{"popsicleMoldIndex"};
  static inline PersistedInt POPSICLEINGREDIENTINDEX{"popsicleIngredientIndex"};
  static inline PersistedInt POPSICLELIQUIDINDEX{"popsicleLiquidIndex"};
  static inline PersistedInt CONEMOLDINDEX{"coneMoldIndex"};
  static inline PersistedInt CONELIQUIDINDEX{"coneLiquidIndex"};
  static inline PersistedInt CONEFILLINGINDEX{"coneFillingIndex"};

  // Moves the seeds of the kind on, so that the next goal of that kind differs.
  void CompleteLevel(LevelType type);

  void OnCreated() override;
};

}  // namespace game
