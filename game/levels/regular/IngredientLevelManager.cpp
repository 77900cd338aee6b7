#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

// Stand-ins: the routines of the level flow, recorded and ended at once.
engine::Routine IngredientLevelManager::MoveSmashedJellyPieces() {
  ++pileMoves;
  co_return;
}

engine::Routine IngredientLevelManager::CompleteLevel() {
  ++levelCompletions;
  co_return;
}

}  // namespace game
