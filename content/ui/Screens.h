// The builders of the interface's screens, each adding its screen under the canvas and setting
// the controller fields it holds. Interface.cpp calls them in drawing order.
#pragma once
#include "engine/core/Core.h"

namespace game {
class UIController;
}

namespace content::ui {

void BuildGameplayScreen(game::UIController& ui, engine::Transform* canvas);
// The eighteen item-selection panels, at the bottom of the gameplay screen.
void BuildItemPanels(game::UIController& ui, engine::Transform* screen);
void BuildMainMenu(game::UIController& ui, engine::Transform* canvas);
void BuildStartScreen(game::UIController& ui, engine::Transform* canvas);
void BuildGameplayMenu(game::UIController& ui, engine::Transform* canvas);
void BuildSettings(game::UIController& ui, engine::Transform* canvas);
void BuildRateUsReward(game::UIController& ui, engine::Transform* canvas);
void BuildGallery(game::UIController& ui, engine::Transform* canvas);
// The end of a level: stars, the level track's bar, the reward and its buttons, the unlock screens.
void BuildEndScreen(game::UIController& ui, engine::Transform* canvas);
void BuildUpgradeScreen(game::UIController& ui, engine::Transform* canvas);
void BuildDailyRewardScreen(game::UIController& ui, engine::Transform* canvas);
// The alerts, the coin flies of the screens still to come and the fade screen, over everything.
void BuildOverlays(game::UIController& ui, engine::Transform* canvas);

// Where the main coin counter's coin sits, for the coin flies.
inline constexpr float kCoinCounterX = 230, kCoinCounterY = 850;

}  // namespace content::ui
