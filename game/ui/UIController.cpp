#include "game/ui/UIController.h"

#include "game/core/LevelManager.h"
#include "game/core/MainManager.h"

namespace game {

void UIController::OnCreated() {
  if (!AssignInstance(this)) return;
  if (MainManager* main = MainManager::Instance()) main->StartRoutine(main->FadeIn());
}

engine::Routine UIController::StartIngredientLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetIngredientsPanel();
}

engine::Routine UIController::StartScoopLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetScoopPanel();
}

engine::Routine UIController::StartPopsicleLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetPopsicleMoldPanel();
}

void UIController::ShowPanel(const engine::Ref<engine::GameObject>& panel) {
  if (panel) panel->SetActive(true);
  currentPanel = panel;
}

void UIController::SetIngredientsPanel() { ShowPanel(IngredientMenu); }
void UIController::SetScoopPanel() { ShowPanel(ScoopMenu); }
void UIController::SetPopsicleMoldPanel() { ShowPanel(PopsicleMoldMenu); }

void UIController::SetDaysText(int day) { daysText = "DAY " + std::to_string(day); }

void UIController::ResetDayLevels() {
  for (DayDot& dot : levels) dot = DayDot{};
}

void UIController::SetDayLevels(const std::vector<int>& types, int current) {
  for (size_t i = 0; i < levels.size(); ++i) {
    DayDot& dot = levels[i];
    dot.shown = i < types.size();
    if (!dot.shown) continue;
    int index = static_cast<int>(i);
    dot.state = index < current ? DotState::Completed : index == current ? DotState::InProgress : DotState::Default;
    dot.levelType = types[i];
  }
}

void UIController::ToggleDailyRewardScreen(bool enable) {
  if (DailyRewardScreen) DailyRewardScreen->SetActive(enable);
  if (!enable && LevelManager::Instance()) LevelManager::Instance()->Init();
}

}  // namespace game
