#include "game/ui/UIController.h"

#include <cstdio>

#include "engine/audio/AudioListener.h"
#include "engine/render/Texture.h"
#include "game/core/LevelManager.h"
#include "game/core/MainManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"

namespace game {

void UIController::OnCreated() {
  if (!AssignInstance(this)) return;
  if (MainManager* main = MainManager::Instance()) main->StartRoutine(main->FadeIn());
  CheckSoundButton();
}

void UIController::UpdateCash(int value) { PlayerData::CASHCOUNT.Add(value); }

void UIController::StopMoveScrollBar() {
  if (!scrollBarMoving) return;
  scrollBarMoving = false;
  StopAllRoutines();
}

void UIController::CheckSoundButton() {
  SoundManager* sound = SoundManager::Instance();
  switch (SoundManager::SOUNDENABLED.Get()) {
    case 0:
      engine::AudioListener::SetVolume(1);
      if (sound) sound->PlayBGM();
      break;
    case 1:
      engine::AudioListener::SetVolume(0);
      if (sound) sound->PauseBGM();
      break;
    default: break;
  }
}

void UIController::ToggleMainMenuScreen(bool enable, bool setCustomerText) {
  calls.push_back("ToggleMainMenuScreen(" + std::to_string(enable) + "," + std::to_string(setCustomerText) + ")");
}

void UIController::ActivateRateUs() { calls.push_back("ActivateRateUs"); }

engine::Routine UIController::FadeIn() {
  calls.push_back("FadeIn");
  co_return;
}

void UIController::CompleteLevel() { calls.push_back("CompleteLevel"); }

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

engine::Routine UIController::PlayGoalAnim(bool isRight) {
  std::string call = "PlayGoalAnim(" + std::to_string(isRight) + ")";
  calls.push_back(call);
  co_await engine::NextFrame{};
  calls.push_back(call + " ended");
}

engine::Routine UIController::GoalExit(float delay, bool isRight) {
  char text[64];
  std::snprintf(text, sizeof text, "GoalExit(%g,%d)", delay, isRight ? 1 : 0);
  std::string call = text;
  calls.push_back(call);
  co_await engine::NextFrame{};
  calls.push_back(call + " ended");
}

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

engine::Routine UIController::ReduceCash(int amount, engine::Ref<engine::Animator> collectAnimation, float reduceTime,
                                         float delay, bool displayOnly) {
  char text[160];
  std::snprintf(text, sizeof text, "ReduceCash(%d,%s,%g,%g,%s)", amount,
                collectAnimation ? collectAnimation->gameObject()->name.c_str() : "-", reduceTime, delay,
                displayOnly ? "display" : "pay");
  std::string call = text;
  calls.push_back(call);
  co_await engine::WaitSeconds{delay + reduceTime};
  if (!displayOnly) UpdateCash(amount);
  calls.push_back(call + " ended");
}

engine::Routine UIController::ShowDailyItemUnlock(std::shared_ptr<engine::Sprite> sprite) {
  std::string call = "ShowDailyItemUnlock(" + (sprite ? sprite->name : std::string("-")) + ")";
  calls.push_back(call);
  co_await engine::WaitSeconds{1};
  calls.push_back(call + " ended");
}

}  // namespace game
