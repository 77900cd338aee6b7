// The game's screen controller: the screens, panels and the day indicator of the "Level" scene.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "game/core/ProgressBar.h"
#include "game/core/Singleton.h"

namespace engine {
struct Sprite;
}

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

  void OnCreated() override;

  // Stand-ins of the daily-reward screen's side that the daily rewards call, until the screens
  // replace them: each records its call in `calls` and takes the time the real one takes, then
  // records its end (the same + " ended").
  engine::Ref<engine::Animator> CoinCollectDailyReward;
  // The coin count-up: delay, then reduceTime. displayOnly: the coins are stored already and only
  // the counters move; otherwise the amount is paid at its end. Recorded as
  // "ReduceCash(100,CoinCollectDailyReward,0.6,0.6,display)" (the animation's object name, or "-").
  engine::Routine ReduceCash(int amount, engine::Ref<engine::Animator> collectAnimation, float reduceTime, float delay,
                             bool displayOnly = false);
  // Shows a granted item for 1 s; recorded as "ShowDailyItemUnlock(<sprite name>)".
  engine::Routine ShowDailyItemUnlock(std::shared_ptr<engine::Sprite> sprite);

 private:
  void ShowPanel(const engine::Ref<engine::GameObject>& panel);
};

}  // namespace game
