#include "content/ui/Interface.h"

#include "content/ui/InterfaceBuild.h"
#include "content/ui/Screens.h"
#include "engine/ui/UI.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;

namespace {
// A screen of a later issue: an empty object the controller shows and hides.
GameObject* Placeholder(const char* name, Transform* parent) {
  GameObject* go = FullRect(name, parent)->gameObject();
  go->SetActive(false);
  return go;
}
}  // namespace

void BuildInterface(game::UIController& ui) {
  Transform* canvas = UI::NewCanvas("InterfaceCanvas", {1080, 1920}, 0, 10)->transform();
  BuildGameplayScreen(ui, canvas);
  ui.EndScreen = Placeholder("EndScreen", canvas);
  BuildMainMenu(ui, canvas);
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
