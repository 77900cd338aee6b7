// The overlays of a level being played: stage dots, praise, tutorial hands, the revenge goal
// panel, and the Flip and Done buttons of the topping stages.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/store/Random.h"
#include "engine/ui/UI.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/ScreenTexts.h"
#include "game/ui/UIController.h"

namespace game {

using ScreenObjects::Child;
using ScreenObjects::Show;

// Stage dots. More stages than dots stop at the last dot; a row without dots shows nothing.

void UIController::SetStageSprite(int index, const SpriteRef& sprite) {
  // The one guard for the dots: an index outside the row or an empty slot is ignored, so callers
  // can pass an index without checking it first.
  if (index < 0 || index >= static_cast<int>(stages.size()) || !stages[static_cast<size_t>(index)]) return;
  stages[static_cast<size_t>(index)]->sprite = sprite;
}

// Starts a level's row afresh. With 3 stages and 5 dots, dots 0 to 2 are shown with the default
// sprite, dots 3 and 4 are hidden, and dot 0 is then marked as current. The current sprite must be
// set after the loop, which would otherwise paint over it.
void UIController::SetStageProgress(int count) {
  currentStage = 0;
  stageCount = count;
  for (size_t i = 0; i < stages.size(); ++i) {
    if (!stages[i]) continue;
    stages[i]->sprite = defaultStageSprite;
    stages[i]->gameObject()->SetActive(static_cast<int>(i) < count);
  }
  SetStageSprite(0, currentStageSprite);
  Show(stageProgressParent, true);
  if (progressBar) progressBar->Reset();
}

// Marks the current dot as completed and moves on unless it is the last usable one. With 7 stages
// on 5 dots lastDot is 4, so from the fifth completion on currentStage stays at 4 and that dot is
// painted completed again. With no stages or no dots lastDot is -1 and the progress bar is left
// alone too.
void UIController::CompleteStage() {
  int lastDot = std::min(stageCount, static_cast<int>(stages.size())) - 1;
  if (lastDot < 0) return;
  SetStageSprite(currentStage, completedStageSprite);
  if (currentStage < lastDot) {
    ++currentStage;
    SetStageSprite(currentStage, currentStageSprite);
  }
  // The next stage starts on an empty bar, not on the last one's "100/100", which shows a moment.
  if (progressBar && progressBar->gameObject()->activeInHierarchy())
    progressBar->ResetAfter(ProgressBar::kFullSeconds);
  else if (progressBar)
    progressBar->Reset();
}

void UIController::DisableGameplayScreen() {
  Show(stageProgressParent, false);
  Show(progressBar, false);
}

// Praise.

void UIController::ShowGreetText() {
  if (greetText && !greetings.empty()) {
    const std::string& word =
        greetings[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(greetings.size())))];
    // The greeting is both the source of the table key and the value handed over next to it, so
    // the list can hold plain words.
    greetText->text = ScreenTexts::Value(LocalizationManager::NormaliseKey(word), word);
    greetText->gameObject()->SetActive(true);
    if (auto* anim = greetText->GetComponent<engine::Animator>()) anim->SetEnabled(true);
    StartRoutine(HideGreetText());
  }
  // The sound does not depend on the text: it plays even when there is no greeting to show. The
  // popsicle manager is asked when no regular one exists.
  if (IngredientLevelManager* regular = IngredientLevelManager::Instance())
    regular->PlayStageCompleteSound();
  else if (PopsicleLevelManager* popsicle = PopsicleLevelManager::Instance())
    popsicle->PlayStageCompleteSound(false);
}

engine::Routine UIController::HideGreetText() {
  co_await engine::WaitSeconds{1};
  // The text may have gone during the wait, so it is tested again before use.
  if (!greetText) co_return;
  greetText->gameObject()->SetActive(false);
  if (auto* anim = greetText->GetComponent<engine::Animator>()) anim->SetEnabled(false);
}

void UIController::DisableSmiley() { StartRoutine(DisableSmileyLater()); }

engine::Routine UIController::DisableSmileyLater() {
  co_await engine::WaitSeconds{3};
  if (!smiley) co_return;
  smiley->SetActive(false);
  if (auto* anim = smiley->GetComponent<engine::Animator>()) anim->SetEnabled(false);
}

// Tutorials.

void UIController::ShowTutorial(int index) {
  if (index >= 0 && index < static_cast<int>(Tutorials.size())) Show(Tutorials[static_cast<size_t>(index)], true);
}

// With a delay the work is handed to DisableTutorialsLater, which calls back here with false, so
// the second call hides every tutorial at once and starts no further routine.
void UIController::DisableTutorial(bool delayed) {
  if (delayed) {
    StartRoutine(DisableTutorialsLater());
    return;
  }
  for (const auto& tutorial : Tutorials) Show(tutorial, false);
}

engine::Routine UIController::DisableTutorialsLater() {
  co_await engine::WaitSeconds{tutorialDisableTime};
  DisableTutorial(false);
}

// Goal panel.

UIController::SpriteRef UIController::GetLiquidGoalImage(int liquidType) const {
  // Liquid type 0 (none) and types past the array have no picture.
  int index = liquidType - 1;
  // Type 3 reads index 2; type 0 gives -1 and is refused here.
  if (index < 0 || index >= static_cast<int>(liquidGoalSprites.size())) return nullptr;
  return liquidGoalSprites[static_cast<size_t>(index)];
}

// Clears child 1, the tick that PlayGoalAnim shows for a right result, and child 2, so a new goal
// does not open with the marks of the last one.
void UIController::SetStageGoalImage(SpriteRef sprite) {
  if (goalAnim) {
    Show(Child(goalAnim->gameObject(), 1), false);
    Show(Child(goalAnim->gameObject(), 2), false);
  }
  if (levelGoalImage) levelGoalImage->sprite = std::move(sprite);
}

// Clears goalExited first, because GoalExit returns at once while it is set and the new goal could
// then not leave.
engine::Routine UIController::GoalEnter() {
  goalExited = false;
  if (!goalAnim) co_return;
  goalAnim->gameObject()->SetActive(true);
  goalAnim->SetEnabled(true);
  Show(Child(goalAnim->gameObject(), 1), false);
  co_await engine::WaitSeconds{0.1f};
  // An exit may have begun during the short wait. Playing the entry then would bring back a goal
  // that is on its way out.
  if (!goalExited && goalAnim) goalAnim->Play("Goal_In", 0, 0);
}

// Shows the result and sends the goal away. For a right result the tick animates for 1 second
// while the exit waits 1.25, so the tick is done a quarter of a second before the panel starts to
// leave.
engine::Routine UIController::PlayGoalAnim(bool isRight) {
  if (!goalAnim) co_return;
  goalAnim->SetEnabled(false);
  // The exit runs on the panel itself: the panel scroll hint's stop of this controller's
  // routines must not leave the goal on screen for good.
  goalAnim->StartRoutine(GoalExit(1.25f, isRight));
  if (!isRight) co_return;
  engine::GameObject* tick = Child(goalAnim->gameObject(), 1);
  if (!tick) co_return;
  engine::Ref<engine::Animator> tickAnim = tick->GetComponent<engine::Animator>();
  tick->SetActive(true);
  if (tickAnim) tickAnim->SetEnabled(true);
  co_await engine::WaitSeconds{1};
  if (tickAnim) tickAnim->SetEnabled(false);
}

engine::Routine UIController::GoalExit(float delay, bool isRight) {
  if (goalExited || !goalAnim) co_return;
  // Set before the delay, not after it, so a second exit asked for meanwhile returns at once and
  // GoalEnter skips its entry animation.
  goalExited = true;
  co_await engine::WaitSeconds{delay};
  if (!goalAnim) co_return;
  const std::string state = isRight ? "Goal_Out_Right" : "Goal_Out";
  goalAnim->SetEnabled(true);
  goalAnim->Play(state, 0, 0);
  // Gives the animator time to take up the new state; checked too early, the name test below could
  // fail and hide the panel before it has moved.
  co_await engine::WaitSeconds{0.2f};
  // A panel hidden or an animator switched off meanwhile would never reach the end of the state.
  while (goalAnim && goalAnim->isActiveAndEnabled()) {
    engine::AnimatorStateInfo info = goalAnim->GetCurrentAnimatorStateInfo(0);
    // The wait also ends when another state has taken over, not just when this one has played
    // through once.
    if (!info.IsName(state) || info.normalizedTime >= 1) break;
    co_await engine::NextFrame{};
  }
  if (!goalAnim) co_return;
  goalAnim->SetEnabled(false);
  goalAnim->gameObject()->SetActive(false);
}

// Topping-stage buttons.

void UIController::FlipPopsicle() {
  // Without a level manager the type is None and the button does nothing, as for the level kinds
  // without a branch here.
  LevelManager* levelManager = LevelManager::Instance();
  LevelType type = levelManager ? levelManager->currentLevelType : LevelType::None;
  if (type == LevelType::IceCreamCone) {
    if (IceCreamLevelManager* cone = IceCreamLevelManager::Instance()) cone->FlipCone();
  } else if (type == LevelType::Popsicle) {
    PopsicleLevelManager* popsicle = PopsicleLevelManager::Instance();
    if (popsicle && popsicle->popsicleToppingController) popsicle->popsicleToppingController->FlipPopsicle(0);
  }
}

void UIController::FinishTopping() {
  LevelManager* levelManager = LevelManager::Instance();
  // Sends the one Done button to the manager of the level being played. Each case tests its
  // manager, and where one is used its topping controller, so a tap without them does nothing.
  switch (levelManager ? levelManager->currentLevelType : LevelType::None) {
    case LevelType::Regular:
      if (IngredientLevelManager* regular = IngredientLevelManager::Instance(); regular && regular->toppingController)
        regular->toppingController->Finish();
      break;
    case LevelType::Popsicle:
      if (PopsicleLevelManager* popsicle = PopsicleLevelManager::Instance();
          popsicle && popsicle->popsicleToppingController)
        popsicle->popsicleToppingController->Finish();
      break;
    case LevelType::IceCreamCone:
      if (IceCreamLevelManager* cone = IceCreamLevelManager::Instance()) cone->FinishButton();
      break;
    case LevelType::SnowCone:
      if (SnowConeLevelManager* snowCone = SnowConeLevelManager::Instance()) snowCone->FinishButton();
      break;
    case LevelType::Waffle:
      if (WaffleLevelManager* waffle = WaffleLevelManager::Instance()) waffle->FinishButton();
      break;
    default: break;
  }
}

}  // namespace game
