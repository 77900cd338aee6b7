#include "game/levels/kinds/PopsicleLevelManager.h"

namespace game {

// ---- Stand-ins of the catalogues' calls: they record what they receive.
engine::Routine PopsicleLevelManager::StartGame(MoldProperties properties) {
  received.emplace_back("StartGame", properties.name);
  co_await engine::NextFrame{};
  ++routinesFinished;
}

engine::Routine PopsicleLevelManager::SelectIngredient(PopsicleIngredientProperties properties) {
  received.emplace_back("SelectIngredient", properties.name);
  co_await engine::NextFrame{};
  ++routinesFinished;
}

void PopsicleLevelManager::SetLiquidProperties(int liquidIndex) {
  received.emplace_back("SetLiquidProperties", std::to_string(liquidIndex));
}
// ----

}  // namespace game
