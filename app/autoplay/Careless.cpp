#include "app/autoplay/Careless.h"

#include <string_view>

#include "app/autoplay/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UIController.h"

namespace autoplay {

namespace {

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Whether the element or one above it is named so (or, with prefix, begins so).
bool Under(const engine::GameObject* go, std::string_view name, bool prefix = false) {
  for (const engine::Transform* t = go->transform(); t; t = t->parent()) {
    const std::string& n = t->gameObject()->name;
    if (prefix ? n.rfind(name, 0) == 0 : n == name) return true;
  }
  return false;
}

// Left alone: the development row (a one-tap cheat and the language switches), what opens
// something outside the game in the window (a web page, the file manager), and the
// advertisement card, which the player answers by itself.
bool LeftAlone(const engine::GameObject* go) {
  for (std::string_view name : {"UnlockAll", "PrivacyPolicy", "TermsOfUse", "ScreenshotPanel", "AdCard"})
    if (Under(go, name)) return true;
  return Under(go, "Language_", true);
}

// The shown child of `screen` named `name`, at any depth.
engine::GameObject* ChildNamed(engine::GameObject* screen, std::string_view name) {
  if (!screen || !screen->activeInHierarchy()) return nullptr;
  for (engine::Transform* t : screen->transform()->children()) {
    engine::GameObject* child = t->gameObject();
    if (!child->activeInHierarchy()) continue;
    if (child->name == name) return child;
    if (engine::GameObject* found = ChildNamed(child, name)) return found;
  }
  return nullptr;
}

using GameState::Open;

// The button that closes the screen a stray tap opened, if one is open.
engine::GameObject* WayBack() {
  game::UIController* ui = game::UIController::Instance();
  if (GameState::SceneName() == "Shop") return engine::GameObject::Find("BackButton");
  if (!ui) return nullptr;
  if (Open(ui->SettingsMenu)) return ChildNamed(ui->SettingsMenu.get(), "CloseButton");
  if (Open(ui->screenshotScreen)) return ChildNamed(ui->screenshotScreen.get(), "CloseButton");
  if (Open(ui->UpgradeShopScreen)) return engine::GameObject::Find("UpgradeBackButton");
  if (Open(ui->DailyRewardScreen))
    for (const char* close : {"DailyRewardCloseButton", "DailyRewardNoThanksButton", "DailyRewardBackButton"})
      if (engine::GameObject* button = engine::GameObject::Find(close)) return button;
  return nullptr;
}

bool ShopScene() { return GameState::SceneName() == "Shop"; }

}  // namespace

std::string CarelessText(const CarelessCounts& done) {
  std::string out;
  auto add = [&out](int n, const char* one, const char* many) {
    if (n > 0) out += (out.empty() ? "" : ", ") + Counted(n, one, many);
  };
  add(done.strayTaps, "stray tap", "stray taps");
  add(done.doubleTaps, "double tap", "double taps");
  add(done.earlyPresses, "early press", "early presses");
  add(done.lifts, "lift mid-drag", "lifts mid-drag");
  add(done.idles, "idle", "idles");
  return out;
}

std::vector<engine::GameObject*> TappableElements() {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* go : engine::Engine::Get().objects()) {
    if (!go || go->destroyRequested() || !go->activeInHierarchy()) continue;
    auto* control = go->GetComponent<engine::Selectable>();
    if (!control || !control->IsInteractable() || LeftAlone(go)) continue;
    if (Spot::Of(go).Resolve()) out.push_back(go);
  }
  return out;
}

bool AwayFromPlay() {
  game::UIController* ui = game::UIController::Instance();
  return ShopScene() || (ui && (Open(ui->SettingsMenu) || Open(ui->screenshotScreen)));
}

engine::Routine StrayTap(Player* player, engine::Ref<engine::GameObject>* tapped) {
  std::vector<engine::GameObject*> elements = TappableElements();
  if (tapped) *tapped = nullptr;
  if (elements.empty() || player->fingerDown()) co_return;
  const int pick = player->CarelessChoose(static_cast<int>(elements.size()));
  engine::Ref<engine::GameObject> target = elements[static_cast<size_t>(pick)];
  if (tapped) *tapped = target;
  ++player->carelessDone.strayTaps;
  engine::Log::Info("autoplay: stray tap on '" + target->name + "'");
  const bool shop = target->name == "ShopButton";
  co_await player->Tap(Spot::Of(target.get()));
  // What the tap opens slides in before the player looks for the way back; the shop is a scene
  // of its own, after a fade.
  co_await player->WaitSeconds(0.8f);
  if (shop) co_await player->WaitFor(ShopScene, "the shop after a stray tap on its button", 10);
  co_await FindWayBack(player);
}

engine::Routine FindWayBack(Player* player) {
  // Each screen closes in a tap or two; a loop of them means the way back is lost.
  for (int tries = 0; tries < 8 && !player->failed(); ++tries) {
    if (ShopScene() && !engine::GameObject::Find("BackButton")) {
      co_await player->WaitFor([] { return !ShopScene() || engine::GameObject::Find("BackButton"); }, "the shop",
                               60);
      continue;
    }
    engine::Ref<engine::GameObject> back = WayBack();
    if (!back) co_return;
    const bool shop = ShopScene();
    co_await player->Tap(Spot::Of(back.get()));
    if (shop)
      co_await player->WaitFor([] { return GameState::SceneName() == "Level"; }, "the counter after the shop", 60);
    else
      co_await player->WaitSeconds(0.5f);
  }
  if (engine::GameObject* back = WayBack())
    player->Fail("cannot find the way back from a stray tap: '" + back->name + "' does not close its screen");
}

engine::Routine MaybeIdle(Player* player, int odds) {
  if (!player->CarelessChance(odds)) co_return;
  ++player->carelessDone.idles;
  co_await player->WaitSeconds(2.0f + static_cast<float>(player->CarelessChoose(3)));
}

}  // namespace autoplay
