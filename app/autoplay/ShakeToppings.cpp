#include "app/autoplay/ShakeToppings.h"

#include <cmath>

#include "app/autoplay/PanelPick.h"

namespace autoplay {

engine::Routine ShakeToppings(Player* player, LevelReport* report, bool (*inStage)()) {
  co_await PickInPanel(player, game::PanelId::Topping, report);
  // The shaker drops in first.
  co_await player->WaitSeconds(0.8f);
  co_await player->Press(Spot::Screen({270, 480}));
  for (int i = 0; i < 1800 && inStage() && !player->failed(); ++i) {
    const float a = static_cast<float>(i) * 0.12f;
    co_await player->MoveTo(Spot::Screen({270 + 50 * std::cos(a), 480 + 30 * std::sin(a)}), 0);
  }
  co_await player->Release();
}

}  // namespace autoplay
