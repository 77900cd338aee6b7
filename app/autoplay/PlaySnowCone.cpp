// The snow-cone level as a player plays it: the scooper dipped into the tray and lifted until it
// is taken to the blender (again if too few cubes came up), a swipe down to tip the cubes in, the
// finger held until the snow is blended, a syrup picked and poured over the snow, then Done.
#include "app/autoplay/PanelPick.h"
#include "app/autoplay/Strategies.h"
#include "game/core/InputManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/ui/UIController.h"

namespace autoplay {

namespace {

using game::PanelId;
using game::SnowConeLevelManager;
using game::SnowConeLevelStates;

SnowConeLevelStates State() {
  SnowConeLevelManager* level = SnowConeLevelManager::Instance();
  return level ? level->currentState : SnowConeLevelStates::NONE;
}

game::SnowConeScoopController* Scooper() {
  SnowConeLevelManager* level = SnowConeLevelManager::Instance();
  return level ? level->scoopController.get() : nullptr;
}

bool ScooperTakesInput() {
  game::SnowConeScoopController* s = Scooper();
  game::InputManager* input = game::InputManager::Instance();
  return s && s->inputEnabled && input && !input->IsSwiping;
}

bool ScooperAtTheBlender() {
  game::SnowConeScoopController* s = Scooper();
  game::InputManager* input = game::InputManager::Instance();
  return s && s->inputEnabled && input && input->IsSwiping;
}

bool DoneShown() {
  game::UIController* ui = game::UIController::Instance();
  return ui && ui->DoneButton && ui->DoneButton->activeInHierarchy();
}

// The scooper follows the finger's travel, not where it is: any start above the panels will do.
constexpr float kStartX = 270, kStartY = 640;
constexpr float kDip = 160;     // pixels down: under the tray's floor
constexpr float kLift = 20;     // pixels a step up
constexpr int kLiftSteps = 24;  // well over the height that takes it away
constexpr int kScoops = 5;

}  // namespace

engine::Routine PlaySnowConeLevel(Player* player, LevelReport* report) {
  co_await player->WaitFor([] { return ScooperTakesInput(); }, "the scooper");
  for (int scoop = 0; scoop < kScoops && ScooperTakesInput(); ++scoop) {
    co_await player->Press(Spot::Screen({kStartX, kStartY}));
    co_await player->MoveTo(Spot::Screen({kStartX, kStartY - kDip}), 0.5f);
    co_await player->WaitSeconds(0.3f);
    for (int step = 1; step <= kLiftSteps && ScooperTakesInput(); ++step)
      co_await player->MoveTo(Spot::Screen({kStartX, kStartY - kDip + step * kLift}), 0.1f);
    co_await player->Release();
    co_await player->WaitSeconds(0.3f);
  }
  co_await player->WaitFor([] { return ScooperAtTheBlender(); }, "the scooper at the blender");
  co_await player->Swipe(Spot::Screen({kStartX, kStartY}), Direction::Down);
  co_await player->WaitFor([] { return State() == SnowConeLevelStates::BLEND; }, "the blend");
  co_await player->WaitSeconds(0.3f);
  co_await player->Press(Spot::Screen({kStartX, kStartY}));
  co_await player->WaitFor([] { return State() == SnowConeLevelStates::SYRUP; }, "the snow", 30);
  co_await player->Release();
  co_await PickFromPanel(player, report, PanelId::SnowConeSyrup, "the syrup panel");
  // Round the cup while pouring, so the syrup covers the snow.
  co_await player->Press(Spot::Screen({270, 520}));
  for (int i = 0; i < 16; ++i) {
    const float x = i % 2 ? 310.0f : 230.0f, y = i % 4 < 2 ? 500.0f : 540.0f;
    co_await player->MoveTo(Spot::Screen({x, y}), 0.15f);
  }
  co_await player->Release();
  co_await player->WaitFor([] { return DoneShown(); }, "the Done button");
  co_await player->Tap(Spot::Of(game::UIController::Instance()->DoneButton.get()));
}

}  // namespace autoplay
