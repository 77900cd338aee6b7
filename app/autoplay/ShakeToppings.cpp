/*
 * Plays the topping stage in order: pick from the panel, wait for the shaker, press, circle until
 * inStage turns false, lift.
 */
#include "app/autoplay/ShakeToppings.h"

#include <cmath>
#include <functional>
#include <optional>

#include "app/autoplay/PanelPick.h"
#include "engine/core/Engine.h"

namespace autoplay {

engine::Routine ShakeToppings(Player* player, LevelReport* report, bool (*inStage)()) {
  co_await PickInPanel(player, game::PanelId::Topping, report);
  // The shaker drops in first.
  co_await player->WaitSeconds(0.8f);
  co_await player->Press(Spot::Screen({270, 480}));
  // Small circles over the dessert, about one every two seconds.
  const double start = engine::Time::unscaledTime();
  // One turn takes 2π / 3.6, about 1.75 s. The path spans x 220 to 320 and y 450 to 510, starting
  // 50 pixels right of the press.
  std::function<std::optional<engine::Vec2>()> circle = [start]() -> std::optional<engine::Vec2> {
    const float a = static_cast<float>(engine::Time::unscaledTime() - start) * 3.6f;
    return engine::Vec2(270 + 50 * std::cos(a), 480 + 30 * std::sin(a));
  };
  std::function<bool()> over = [inStage] { return !inStage(); };
  co_await player->Follow(circle, over, "the toppings to be shaken on", 60);
  co_await player->Release();
}

}  // namespace autoplay
