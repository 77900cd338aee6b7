#include "app/autoplay/PanelPick.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/Careless.h"
#include "app/autoplay/GameState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/ui/UIController.h"

namespace autoplay {

namespace {

engine::GameObject* Panel(game::PanelId id) {
  game::UIController* ui = game::UIController::Instance();
  return ui ? (ui->*(game::RowOf(id).panel)).get() : nullptr;
}

// The panel's item buttons in their order on the strip.
std::vector<engine::GameObject*> Buttons(game::PanelId id) {
  std::vector<engine::GameObject*> out;
  engine::GameObject* panel = Panel(id);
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

// The strip positions a finger can pick now without paying for them. A record the player wants
// (a revenge customer's goal, a row's pick) may be a revenge item, still locked and behind a
// video when one can be shown, as a player watches one for the goal.
std::vector<int> FreeChoices(game::PanelId id, const Player* player) {
  constexpr int kDayLock = 1, kVipLock = 3, kVideo = 5;
  std::vector<int> out;
  const std::vector<engine::GameObject*> buttons = Buttons(id);
  // The records behind the buttons: not every panel's button shows each of their locks.
  game::Catalogue* catalogue = game::CatalogueRegistry::Get(game::RowOf(id).catalogue);
  const std::vector<int> order = catalogue ? catalogue->GetOrder() : std::vector<int>{};
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::GameObject* b = buttons[i];
    const int record = i < order.size() ? order[i] : -1;
    const bool wanted = record >= 0 && player->Wants(catalogue->RecordName(record));
    const bool revenge = record >= 0 && catalogue->IsRevenge(record);
    if (Shown(b, kDayLock) || Shown(b, kVipLock)) continue;
    if (Shown(b, kVideo) && !(wanted && revenge && GameState::VideoReady())) continue;
    if (!wanted && Shown(b, game::RowOf(id).revengeBadge)) continue;
    if (record >= 0) {
      if (!catalogue->CheckItemUnlocked(record) && !(wanted && revenge)) continue;
      if (!wanted && (catalogue->IsRV(record) || revenge)) continue;
    }
    // A wanted record further along the strip is scrolled to.
    if (wanted ? b->activeInHierarchy() : Spot::Of(b).Resolve().has_value()) out.push_back(static_cast<int>(i));
  }
  return out;
}

std::string NameAt(game::PanelId panel, int position) {
  game::Catalogue* c = game::CatalogueRegistry::Get(game::RowOf(panel).catalogue);
  if (!c) return "";
  const std::vector<int> order = c->GetOrder();
  return position < static_cast<int>(order.size()) ? c->RecordName(order[static_cast<size_t>(position)]) : "";
}

}  // namespace

engine::Routine ScrollTo(Player* p, engine::GameObject* panel, engine::Ref<engine::GameObject> button) {
  for (int attempt = 0; attempt < 8 && button; ++attempt) {
    auto* rect = button->GetComponent<engine::RectTransform>();
    auto* view = panel ? panel->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
    if (!rect || !view) co_return;
    engine::Rect inside = view->GetComponent<engine::RectTransform>()->WorldRect();
    engine::Rect at = rect->WorldRect();
    float shift = 0;
    if (at.x < inside.x) shift = std::min(inside.x - at.x + 10, inside.width * 0.6f);
    if (at.x + at.width > inside.x + inside.width)
      shift = -std::min(at.x + at.width - inside.x - inside.width + 10, inside.width * 0.6f);
    if (shift == 0) co_return;
    engine::Vec2 from{inside.center().x - shift / 2, inside.center().y};
    std::vector<Spot> path = {Spot::Screen(from), Spot::Screen(from + engine::Vec2(shift, 0))};
    co_await p->Drag(path, 0.6f);
    co_await p->WaitSeconds(0.5f);
  }
}

engine::Routine PickFromPanel(Player* player, LevelReport* report, game::PanelId panel, std::string what) {
  co_await player->WaitFor([panel, player] { return !FreeChoices(panel, player).empty(); }, what);
  if (player->failed()) co_return;
  if (player->CarelessChance(4)) {
    // A stray tap over the panel: an item of it (locked ones too) picks it or shows why not.
    const std::vector<engine::GameObject*> before = Buttons(panel);
    const std::vector<int> free = FreeChoices(panel, player);
    engine::Ref<engine::GameObject> tapped;
    co_await StrayTap(player, &tapped);
    if (player->failed()) co_return;
    int position = -1;
    for (size_t i = 0; i < before.size(); ++i)
      if (tapped && before[i] == tapped.get()) position = static_cast<int>(i);
    // A free item tapped is the pick; a locked one may have been bought by a video and picked.
    const bool picked = position >= 0 && std::find(free.begin(), free.end(), position) != free.end();
    if (!picked)
      co_await player->WaitFor(
          [panel, player] {
            engine::GameObject* open = Panel(panel);
            return !open || !open->activeInHierarchy() || !FreeChoices(panel, player).empty();
          },
          what);
    if (player->failed()) co_return;
    engine::GameObject* open = Panel(panel);
    if (picked || !open || !open->activeInHierarchy()) {
      if (std::string name = position >= 0 ? NameAt(panel, position) : ""; !name.empty()) report->picks.push_back(name);
      co_return;
    }
  }
  const std::vector<int> choices = FreeChoices(panel, player);
  if (choices.empty()) {
    player->Fail(what + " closed before a pick");
    co_return;
  }
  // What the player wants comes first; otherwise the seed chooses, as it always has, so runs
  // that ask for nothing meet the same game.
  std::vector<std::string> wanted;
  for (int c : choices)
    if (std::string name = NameAt(panel, c); player->Wants(name)) wanted.push_back(name);
  int position = -1;
  if (!wanted.empty()) {
    // The first of the player's wishes on offer, no draw.
    const std::string pick = wanted[static_cast<size_t>(player->ChooseAmong(wanted))];
    for (int c : choices)
      if (position < 0 && NameAt(panel, c) == pick) position = c;
  } else {
    position = choices[static_cast<size_t>(player->Choose(static_cast<int>(choices.size())))];
  }
  if (std::string name = NameAt(panel, position); !name.empty()) report->picks.push_back(name);
  engine::Ref<engine::GameObject> button = Buttons(panel)[static_cast<size_t>(position)];
  co_await ScrollTo(player, Panel(panel), button);
  co_await player->Tap(Spot::Of(button.get()));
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
