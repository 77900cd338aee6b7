/*
 * Steps the persisted goal seeds of a completed level's kind; kinds without a case change nothing.
 */
#include "game/core/GoalManager.h"

namespace game {

void GoalManager::OnCreated() { AssignInstance(this); }

void GoalManager::CompleteLevel(LevelType type) {
  switch (type) {
    case LevelType::Regular: LIQUIDINDEX.Add(1); break;
    // Both seeds step together; the mold seed stays put.
    case LevelType::Popsicle:
      POPSICLEINGREDIENTINDEX.Add(1);
      POPSICLELIQUIDINDEX.Add(1);
      break;
    case LevelType::IceCreamCone:
      CONELIQUIDINDEX.Add(1);
      CONEFILLINGINDEX.Add(1);
      break;
    default: break;
  }
}

}  // namespace game
