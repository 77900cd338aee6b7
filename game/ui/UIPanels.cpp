// The item-selection panels as far as the level starts and the polling need them. The panels'
// own issue fills them; until then each is an empty screen object that opens when its level
// starts.
#include "engine/ui/UI.h"
#include "game/core/LocalizedLabel.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/UIController.h"

namespace game {

using ScreenObjects::Child;

engine::Routine UIController::StartIngredientLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetIngredientsPanel();
}

engine::Routine UIController::StartScoopLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetScoopPanel();
}

engine::Routine UIController::StartPopsicleLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetPopsicleMoldPanel();
}

void UIController::ShowPanel(const ObjectRef& panel) {
  if (panel) panel->SetActive(true);
  currentPanel = panel;
}

void UIController::SetIngredientsPanel() { ShowPanel(IngredientMenu); }
void UIController::SetScoopPanel() { ShowPanel(ScoopMenu); }
void UIController::SetPopsicleMoldPanel() { ShowPanel(PopsicleMoldMenu); }

namespace {
// The item buttons of a panel: the content of its first scroll view, or for a panel without one
// (the cut panel) the children of its child 1.
std::vector<engine::Transform*> ItemButtons(engine::GameObject* panel) {
  if (auto* scroll = panel->GetComponentInChildren<engine::ScrollRect>(true); scroll && scroll->content)
    return scroll->content->transform()->children();
  if (engine::GameObject* row = Child(panel, 1)) return row->transform()->children();
  return {};
}
}  // namespace

void UIController::UpdateRVButtons(const ObjectRef& panel, const std::function<void()>& action, bool available,
                                   bool forceAction) {
  scrollBarRVAvailable = available;
  if (panel) {
    for (engine::Transform* button : ItemButtons(panel.get())) {
      if (button->childCount() == 0) continue;
      ScreenObjects::Show(Child(Child(Child(button->gameObject(), 5), 0), 0), !available);
    }
  }
  if (action && (available || forceAction)) action();
}

void UIController::clearTextComponent(engine::GameObject* object) {
  if (!object) return;
  auto* label = object->GetComponentInChildren<LocalizedLabelTextRegular>(true);
  if (!label) return;
  engine::Destroy(label);
  engine::Log::Info("V: DESTROY");
}

void UIController::StopMoveScrollBar() {
  if (!scrollBarMoving) return;
  scrollBarMoving = false;
  StopAllRoutines();
}

}  // namespace game
