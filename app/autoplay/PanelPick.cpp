#include "app/autoplay/PanelPick.h"

#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "game/catalogues/Catalogue.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/ui/UIController.h"

namespace autoplay {

namespace {

engine::GameObject* PanelObject(game::PanelId panel) {
  game::UIController* ui = game::UIController::Instance();
  return ui ? (ui->*(game::RowOf(panel).panel)).get() : nullptr;
}

bool PanelShown(game::PanelId panel) {
  engine::GameObject* go = PanelObject(panel);
  return go && go->activeInHierarchy();
}

// The panel's item buttons in panel order: its scroll view's content.
std::vector<engine::GameObject*> Buttons(engine::GameObject* panel) {
  std::vector<engine::GameObject*> out;
  auto* scroll = panel ? panel->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
  engine::GameObject* parent = scroll && scroll->content ? scroll->content->gameObject() : nullptr;
  if (!parent && panel && panel->transform()->childCount() > 1) parent = panel->transform()->GetChild(1)->gameObject();
  if (!parent) return out;
  for (engine::Transform* t : parent->transform()->children()) out.push_back(t->gameObject());
  return out;
}

// Inside the visible part of its strip.
bool Visible(engine::GameObject* button) {
  auto* mask = button->GetComponentInParent<engine::Mask>();
  auto* rect = button->GetComponent<engine::RectTransform>();
  if (!mask || !rect) return true;
  return mask->GetComponent<engine::RectTransform>()->WorldRect().Contains(rect->WorldRect().center());
}

}  // namespace

engine::Routine PickInPanel(Player* player, game::PanelId panel, LevelReport* report) {
  const std::string what = std::string("the ") + game::RowOf(panel).name + " panel";
  co_await player->WaitFor([panel] { return PanelShown(panel); }, what);
  if (player->failed()) co_return;
  // Let it slide in.
  co_await player->WaitSeconds(0.6f);
  game::Catalogue* catalogue = game::CatalogueRegistry::Get(game::RowOf(panel).catalogue);
  std::vector<engine::GameObject*> buttons = Buttons(PanelObject(panel));
  if (!catalogue || buttons.empty()) {
    player->Fail(what + " has no items to pick");
    co_return;
  }
  std::vector<int> order = catalogue->GetOrder();
  // A panel without an order of its own shows the records as they stand.
  if (order.empty())
    for (int id = 0; id < catalogue->Count(); ++id) order.push_back(id);
  std::vector<size_t> choices;
  for (size_t p = 0; p < buttons.size() && p < order.size(); ++p) {
    const int id = order[p];
    if (!buttons[p]->activeInHierarchy() || !Visible(buttons[p])) continue;
    if (!catalogue->CheckItemUnlocked(id) || catalogue->IsRV(id) || catalogue->IsRevenge(id)) continue;
    choices.push_back(p);
  }
  if (choices.empty()) {
    player->Fail(what + " shows no free item to pick");
    co_return;
  }
  const size_t p = choices[static_cast<size_t>(player->Choose(static_cast<int>(choices.size())))];
  report->picks.push_back(catalogue->RecordName(order[p]));
  co_await player->Tap(Spot::Of(buttons[p]));
}

}  // namespace autoplay
