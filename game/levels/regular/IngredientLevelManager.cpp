#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

// ---- Stand-ins of the catalogues' calls: they record what they receive.
void IngredientLevelManager::Init() { received.emplace_back("Init", ""); }

void IngredientLevelManager::StartScoopingStage(ScoopProperties record) {
  received.emplace_back("StartScoopingStage", record.name);
}

engine::Routine IngredientLevelManager::SetPouringStage(int liquidIndex) {
  received.emplace_back("SetPouringStage", std::to_string(liquidIndex));
  co_await engine::NextFrame{};
  ++routinesFinished;
}

void IngredientLevelManager::StartCuttingStage(int cutType) {
  received.emplace_back("StartCuttingStage", std::to_string(cutType));
}

void IngredientLevelManager::SelectTopping(ToppingProperties record) {
  received.emplace_back("SelectTopping", record.name);
}

void IngredientLevelManager::StartPouringStage() { received.emplace_back("StartPouringStage", ""); }

// ---- end of the stand-ins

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
