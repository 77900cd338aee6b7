#include "app/autoplay/PanelPick.h"

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/ui/UIController.h"

namespace autoplay {

namespace {

// The panel's item buttons in their order on the strip.
std::vector<engine::GameObject*> Buttons(game::PanelId id) {
  std::vector<engine::GameObject*> out;
  game::UIController* ui = game::UIController::Instance();
  engine::GameObject* panel = ui ? (ui->*(game::RowOf(id).panel)).get() : nullptr;
  if (!panel || !panel->activeInHierarchy()) return out;
  auto* scroll = panel->GetComponentInChildren<engine::ScrollRect>(true);
  engine::GameObject* parent = scroll && scroll->content ? scroll->content->gameObject() : nullptr;
  if (!parent) return out;
  for (engine::Transform* t : parent->transform()->children()) out.push_back(t->gameObject());
  return out;
}

bool Shown(engine::GameObject* button, int child) {
  return child >= 0 && child < button->transform()->childCount() &&
         button->transform()->GetChild(child)->gameObject()->activeSelf();
}

// The strip positions a finger can pick now without paying for them.
std::vector<int> FreeChoices(game::PanelId id) {
  constexpr int kDayLock = 1, kVipLock = 3, kVideo = 5;
  std::vector<int> out;
  const std::vector<engine::GameObject*> buttons = Buttons(id);
  // The records behind the buttons: not every panel's button shows each of their locks.
  game::Catalogue* catalogue = game::CatalogueRegistry::Get(game::RowOf(id).catalogue);
  const std::vector<int> order = catalogue ? catalogue->GetOrder() : std::vector<int>{};
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::GameObject* b = buttons[i];
    if (Shown(b, kDayLock) || Shown(b, kVipLock) || Shown(b, kVideo) || Shown(b, game::RowOf(id).revengeBadge))
      continue;
    if (i < order.size()) {
      const int record = order[i];
      if (!catalogue->CheckItemUnlocked(record) || catalogue->IsRV(record) || catalogue->IsRevenge(record)) continue;
    }
    if (Spot::Of(b).Resolve()) out.push_back(static_cast<int>(i));
  }
  return out;
}

}  // namespace

engine::Routine PickFromPanel(Player* player, LevelReport* report, game::PanelId panel, std::string what) {
  co_await player->WaitFor([panel] { return !FreeChoices(panel).empty(); }, what);
  if (player->failed()) co_return;
  const std::vector<int> choices = FreeChoices(panel);
  if (choices.empty()) {
    player->Fail(what + " closed before a pick");
    co_return;
  }
  const int position = choices[static_cast<size_t>(player->Choose(static_cast<int>(choices.size())))];
  if (game::Catalogue* c = game::CatalogueRegistry::Get(game::RowOf(panel).catalogue)) {
    const std::vector<int> order = c->GetOrder();
    if (position < static_cast<int>(order.size()))
      report->picks.push_back(c->RecordName(order[static_cast<size_t>(position)]));
  }
  co_await player->Tap(Spot::Of(Buttons(panel)[static_cast<size_t>(position)]));
}

engine::Routine PickInPanel(Player* player, game::PanelId panel, LevelReport* report) {
  const std::string what = std::string("the ") + game::RowOf(panel).name + " panel";
  co_await player->WaitFor(
      [panel] {
        game::UIController* ui = game::UIController::Instance();
        engine::GameObject* go = ui ? (ui->*(game::RowOf(panel).panel)).get() : nullptr;
        return go && go->activeInHierarchy();
      },
      what);
  if (player->failed()) co_return;
  co_await player->WaitSeconds(0.6f);  // let it slide in
  co_await PickFromPanel(player, report, panel, what);
}

}  // namespace autoplay
