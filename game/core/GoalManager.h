// The seeds from which the goals of the level kinds are drawn.
#pragma once
#include "engine/core/Core.h"
#include "game/core/LevelTypes.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class GoalManager : public engine::Component, public Singleton<GoalManager> {
 public:
  static inline PersistedInt INGREDIENTINDEX{"ingredientIndex", 0, kMaxCount};
  static inline PersistedInt LIQUIDINDEX{"liquidIndex", 0, kMaxCount};
  static inline PersistedInt CUTINDEX{"cutIndex", 0, kMaxCount};
  static inline PersistedInt POPSICLEMOLDINDEX{"popsicleMoldIndex", 0, kMaxCount};
  static inline PersistedInt POPSICLEINGREDIENTINDEX{"popsicleIngredientIndex", 0, kMaxCount};
  static inline PersistedInt POPSICLELIQUIDINDEX{"popsicleLiquidIndex", 0, kMaxCount};
  static inline PersistedInt CONEMOLDINDEX{"coneMoldIndex", 0, kMaxCount};
  static inline PersistedInt CONELIQUIDINDEX{"coneLiquidIndex", 0, kMaxCount};
  static inline PersistedInt CONEFILLINGINDEX{"coneFillingIndex", 0, kMaxCount};

  // Moves the seeds of the kind on, so that the next goal of that kind differs.
  void CompleteLevel(LevelType type);

  void OnCreated() override;
};

}  // namespace game
