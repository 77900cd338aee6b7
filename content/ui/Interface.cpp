#include "content/ui/Interface.h"

#include "content/ui/InterfaceBuild.h"
#include "content/ui/Screens.h"
#include "engine/ui/UI.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;

void BuildInterface(game::UIController& ui) {
  Transform* canvas = UI::NewCanvas("InterfaceCanvas", {1080, 1920}, 0, 10)->transform();
  BuildGameplayScreen(ui, canvas);
  BuildMainMenu(ui, canvas);
  BuildEndScreen(ui, canvas);
  BuildStartScreen(ui, canvas);
  BuildGameplayMenu(ui, canvas);
  BuildSettings(ui, canvas);
  BuildRateUsReward(ui, canvas);
  BuildGallery(ui, canvas);
  BuildUpgradeScreen(ui, canvas);
  // Over the start screen: a customer who comes while a reward is due meets it there.
  BuildDailyRewardScreen(ui, canvas);
  BuildOverlays(ui, canvas);
}

}  // namespace content::ui
