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

void IngredientLevelManager::CompleteStep(std::string stepName) { received.emplace_back("CompleteStep", stepName); }
// ---- end of the stand-ins

}  // namespace game
