// The built-in player's cone level: the cone and its liquid, a hold under the spout until the mold
// is full, swipes to the right until a rolled cone is rolled, a dip (when unlocked) pressed down
// into the bowl and Done, a hold under the cream nozzle until the cone is filled, and (when
// unlocked) a topping shaken over the turning cone until the stage ends.
#include <cmath>

#include "app/autoplay/PanelPick.h"
#include "app/autoplay/ShakeToppings.h"
#include "app/autoplay/Strategies.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/ui/UIController.h"

namespace autoplay {

namespace {

using game::IceCreamLevelManager;
using States = game::IceCreamLevelStates;

IceCreamLevelManager* Flow() { return IceCreamLevelManager::Instance(); }
bool In(States s) { return Flow() && Flow()->currentLevelState == s; }
const engine::Vec2 kMiddle{270, 480};

}  // namespace

engine::Routine PlayIceCreamConeLevel(Player* player, LevelReport* report) {
  using game::PanelId;
  co_await PickInPanel(player, PanelId::IceCreamCone, report);
  co_await PickInPanel(player, PanelId::IceCreamLiquid, report);
  if (player->failed()) co_return;
  std::function<bool()> machine = [] {
    return Flow() && Flow()->pouringController && Flow()->pouringController->inputEnabled;
  };
  if (player->careless) co_await player->MaybePressEarly(machine, Spot::Screen(kMiddle));
  co_await player->WaitFor(machine, "the liquid machine");
  if (player->careless)
    co_await player->PressOrHold(Spot::Screen(kMiddle));
  else
    co_await player->Press(Spot::Screen(kMiddle));
  co_await player->WaitFor([] { return !In(States::POURING); }, "the mold to fill", 30);
  co_await player->Release();
  if (player->failed()) co_return;

  co_await player->WaitFor([] { return !In(States::PRESSING); }, "the cone to be pressed");
  if (In(States::ROLLING)) {
    co_await player->WaitFor([] { return Flow()->rollingController->canRoll || !In(States::ROLLING); }, "the roll");
    for (int i = 0; i < 40 && In(States::ROLLING) && Flow()->rollingController->canRoll && !player->failed(); ++i) {
      std::vector<Spot> path{Spot::Screen({90, 480}), Spot::Screen({450, 480})};
      co_await player->Drag(path, 0.4f);
    }
  }
  if (game::PlayerData::DIPUNLOCKED.Get() == 1) {
    co_await PickInPanel(player, PanelId::IceCreamDip, report);
    co_await player->WaitFor([] { return Flow()->canDip; }, "the cone over the dip");
    co_await player->Press(Spot::Screen({270, 640}));
    co_await player->MoveTo(Spot::Screen({270, 160}), 0.8f);
    co_await player->WaitSeconds(0.3f);
    co_await player->Release();
    co_await player->WaitFor([] { return Flow()->canDip; }, "the cone back from the dip");
    game::UIController* ui = game::UIController::Instance();
    co_await player->Tap(Spot::Of(ui ? ui->DoneButton.get() : nullptr));
  }
  if (player->failed()) co_return;

  co_await PickInPanel(player, PanelId::IceCreamFilling, report);
  std::function<bool()> cream = [] {
    return Flow()->fillingController && Flow()->fillingController->fillingProperties;
  };
  if (player->careless) co_await player->MaybePressEarly(cream, Spot::Screen(kMiddle));
  co_await player->WaitFor(cream, "the cream machine");
  if (player->careless)
    co_await player->PressOrHold(Spot::Screen(kMiddle));
  else
    co_await player->Press(Spot::Screen(kMiddle));
  co_await player->WaitFor([] { return Flow()->fillingController->finished; }, "the cone to fill with cream", 30);
  co_await player->Release();
  if (player->failed()) co_return;

  if (game::PlayerData::TOPPINGSUNLOCKED.Get() != 0)
    co_await ShakeToppings(player, report, [] { return In(States::TOPPING); });
  co_await player->WaitFor([] { return In(States::SERVING); }, "the cone to be served", 30);
}

}  // namespace autoplay
