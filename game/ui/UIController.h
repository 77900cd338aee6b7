// The game's screen controller: the screens, panels and the day indicator of the "Level" scene.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Joystick.h"
#include "game/core/ProgressBar.h"
#include "game/core/Singleton.h"

namespace game {

class UIController : public engine::Component, public Singleton<UIController> {
 public:
  engine::Ref<engine::GameObject> IngredientMenu;
  engine::Ref<engine::GameObject> ScoopMenu;
  engine::Ref<engine::GameObject> PopsicleMoldMenu;
  engine::Ref<engine::GameObject> DailyRewardScreen;
  engine::Ref<engine::GameObject> currentPanel;  // the open selection panel
  engine::Ref<ProgressBar> progressBar;          // the stage progress bar of the level flows
  bool scrollBarMoving = false;                  // the panel scroll hint runs

  // The day indicator: its text and one dot per level of the day.
  enum class DotState { Default, InProgress, Completed };
  struct DayDot {
    bool shown = true;
    DotState state = DotState::Default;
    int levelType = 0;
  };
  std::string daysText;
  std::vector<DayDot> levels = std::vector<DayDot>(8);

  // Open the first panel of a level 0.1 s later.
  engine::Routine StartIngredientLevel();
  engine::Routine StartScoopLevel();
  engine::Routine StartPopsicleLevel();
  void SetIngredientsPanel();
  void SetScoopPanel();
  void SetPopsicleMoldPanel();

  void SetDaysText(int day);
  void ResetDayLevels();
  // types: one entry per level of the day; current: how many of them are done.
  void SetDayLevels(const std::vector<int>& types, int current);

  // Closing starts the day's levels if they were not started yet.
  void ToggleDailyRewardScreen(bool enable);

  // Stand-in until the upgrade screen is built: records the tab it was asked to open on.
  void OpenUpgradeShop(int index) { upgradeShopOpenedOn = index; }
  int upgradeShopOpenedOn = -1;

  // Adds value (negative to pay) to the player's coins.
  void UpdateCash(int value);
  // Stops the panel scroll hint, and with it every routine of this controller.
  void StopMoveScrollBar();
  // Applies "SoundEnabled": 0 full volume and the music on, 1 silence and the music paused.
  void CheckSoundButton();

  // Stand-ins of the screens still to come, called by the customers: each only records its call
  // in `calls` ("CompleteLevel", "ToggleMainMenuScreen(1,1)") until the screens replace it.
  engine::Ref<engine::GameObject> GameplayScreen;
  std::vector<std::string> calls;
  void ToggleMainMenuScreen(bool enable, bool setCustomerText);
  void ActivateRateUs();
  engine::Routine FadeIn();
  void CompleteLevel();
  // The goal panel's routines (the catalogues start them on themselves): a start is recorded
  // ("PlayGoalAnim(1)", "GoalExit(0.75,0)") and, a frame later, its end (the same + " ended").
  engine::Routine PlayGoalAnim(bool isRight);
  engine::Routine GoalExit(float delay, bool isRight);
  // --- Stand-ins of the in-level overlays that the hand tools call, recording what they are
  // asked until the screens' issue builds them. ---
  engine::Ref<engine::Joystick> joystick;  // turns the spreading spatula
  std::vector<int> shownTutorials;         // ShowTutorial indices, in order
  int tutorialHides = 0;                   // DisableTutorial calls
  int greetings = 0;                       // ShowGreetText calls
  int completedStages = 0;                 // CompleteStage calls
  void ShowTutorial(int index) { shownTutorials.push_back(index); }
  void DisableTutorial(bool /*delayed*/ = false) { ++tutorialHides; }
  void ShowGreetText() { ++greetings; }
  void CompleteStage() { ++completedStages; }
  // --- End of the tools' stand-in block. ---

  void OnCreated() override;

 private:
  void ShowPanel(const engine::Ref<engine::GameObject>& panel);

 public:
  // --- Stand-ins of the overlay and panel calls of the regular level flow, each recording its
  // call in `calls` ("SetStageProgress(5)", "SetLiquidPanel") until the screens' issue builds
  // them. ---
  engine::Ref<engine::GameObject> DoneButton;  // the topping stage's Done
  void SetStageProgress(int stages) { calls.push_back("SetStageProgress(" + std::to_string(stages) + ")"); }
  void SetLiquidPanel() { calls.push_back("SetLiquidPanel"); }
  void SetCutTypePanel() { calls.push_back("SetCutTypePanel"); }
  void SetToppingPanel() { calls.push_back("SetToppingPanel"); }
  void DisableToppingMenu() { calls.push_back("DisableToppingMenu"); }
  // --- End of the regular level flow's stand-in block. ---
};

}  // namespace game
