// The interface of the "Level" scene: one canvas of 1080 x 1920 holding every screen of the
// screen controller, wired into its fields.
#pragma once

namespace game {
class UIController;
}

namespace content::ui {

void BuildInterface(game::UIController& ui);

}  // namespace content::ui
