// The popsicle level as a player plays it: a mold, three ingredients, a syrup poured with the
// finger held down until the mold is full, and, once toppings are unlocked, a topping shaken
// with the finger held until the shaker is done.
#include "app/autoplay/PanelPick.h"
#include "app/autoplay/Strategies.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/ui/UIController.h"

namespace autoplay {

namespace {

using game::PanelId;
using game::PopsicleLevelManager;
using game::PopsicleLevelStates;

PopsicleLevelStates State() {
  PopsicleLevelManager* level = PopsicleLevelManager::Instance();
  return level ? level->currentLevelState : PopsicleLevelStates::NONE;
}

int IngredientsIn() {
  PopsicleLevelManager* level = PopsicleLevelManager::Instance();
  return level ? level->currentIngredientCount : 0;
}

// Above the panels' strip, below the top bar: the fixed spout and the shaker take a held finger
// anywhere on the counter.
const engine::Vec2 kCounter{270, 600};

}  // namespace

engine::Routine PlayPopsicleLevel(Player* player, LevelReport* report) {
  co_await PickFromPanel(player, report, PanelId::PopsicleMold, "the mold panel");
  co_await player->WaitFor([] { return State() == PopsicleLevelStates::INGREDIENTS; }, "the ingredient stage");
  PopsicleLevelManager* level = PopsicleLevelManager::Instance();
  const int picks = level ? level->ingredientCount : 0;
  for (int i = 0; i < picks; ++i) {
    co_await PickFromPanel(player, report, PanelId::PopsicleIngredient, "the ingredient panel");
    co_await player->WaitFor([i] { return IngredientsIn() > i; }, "the ingredient's pieces to fall");
  }
  co_await player->WaitFor([] { return State() == PopsicleLevelStates::SYRUP; }, "the syrup stage");
  co_await PickFromPanel(player, report, PanelId::PopsicleLiquid, "the syrup panel");
  co_await player->Press(Spot::Screen(kCounter));
  co_await player->WaitFor([] { return State() != PopsicleLevelStates::SYRUP; }, "the mold to fill", 60);
  co_await player->Release();
  co_await player->WaitFor(
      [] {
        PopsicleLevelStates s = State();
        game::UIController* ui = game::UIController::Instance();
        const bool toppingPanel = ui && ui->PopsicleToppingMenu && ui->PopsicleToppingMenu->activeInHierarchy();
        return (s == PopsicleLevelStates::TOPPINGS && toppingPanel) || s == PopsicleLevelStates::SERVING ||
               (s == PopsicleLevelStates::FREEZE && !ui->GameplayScreen->activeSelf());
      },
      "the toppings or the serving", 60);
  if (State() != PopsicleLevelStates::TOPPINGS) co_return;
  co_await PickFromPanel(player, report, PanelId::PopsicleTopping, "the topping panel");
  co_await player->Press(Spot::Screen(kCounter));
  co_await player->WaitFor([] { return State() != PopsicleLevelStates::TOPPINGS; }, "the shaker to finish", 90);
  co_await player->Release();
}

}  // namespace autoplay
