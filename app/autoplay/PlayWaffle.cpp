// The built-in player's waffle level: an ingredient, the whisk held and circled in the bowl until
// the dough is mixed, the mold and a swipe down to pour, the knife steered over every piece until
// each is spread, the cream, and (when unlocked) a topping shaken over the stack until the stage
// ends.
#include <cmath>

#include "app/autoplay/PanelPick.h"
#include "app/autoplay/ShakeToppings.h"
#include "app/autoplay/Steer.h"
#include "app/autoplay/Strategies.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/WaffleLevelManager.h"

namespace autoplay {

namespace {

using game::WaffleLevelManager;
using States = game::WaffleLevelStates;

WaffleLevelManager* Flow() { return WaffleLevelManager::Instance(); }
bool In(States s) { return Flow() && Flow()->currentLevelState == s; }
const engine::Vec2 kMiddle{270, 480};

engine::Vec2 OnScreen(engine::Vec3 world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return kMiddle;
  engine::Vec3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

// The first piece not yet spread, or -1.
int NextPiece() {
  WaffleLevelManager* flow = Flow();
  if (!flow || !flow->waffle) return -1;
  for (size_t i = 0; i < flow->waffle->wafflePieces.size(); ++i)
    if (i >= flow->spreadingProgress.size() || flow->spreadingProgress[i] < 1) return static_cast<int>(i);
  return -1;
}

}  // namespace

engine::Routine PlayWaffleLevel(Player* player, LevelReport* report) {
  using game::PanelId;
  co_await PickInPanel(player, PanelId::WaffleIngredient, report);
  co_await player->WaitFor([] { return Flow() && Flow()->canMix; }, "the whisk", 40);
  if (player->failed()) co_return;
  const engine::Vec2 bowl = OnScreen(Flow()->bowl->transform()->position() + engine::Vec3(0, 0.3f, 0));
  co_await player->Press(Spot::Screen(bowl));
  // The hand circles as fast a second at any frame rate: `frames` counts 60ths of a second.
  const double mixStart = engine::Time::unscaledTime();
  double frames = 0;
  for (; engine::Time::unscaledTime() - mixStart < 60 && Flow()->canMix && !player->failed(); frames += FrameShare()) {
    const float a = static_cast<float>(frames) * 0.15f;
    co_await player->MoveTo(Spot::Screen({bowl.x + 60 * std::cos(a), bowl.y + 40 * std::sin(a)}), 0);
  }
  co_await player->Release();

  co_await PickInPanel(player, PanelId::WaffleMold, report);
  co_await player->WaitFor([] { return Flow()->canPour; }, "the mold under the bowl");
  co_await player->Swipe(Spot::Screen({270, 700}), Direction::Down);
  co_await player->WaitFor([] { return In(States::SPREADING); }, "the waffle out of the mold", 40);
  if (player->failed()) co_return;

  co_await PickInPanel(player, PanelId::WaffleSpread, report);
  // The knife follows the finger's travel: the finger moves by what still parts the blade from
  // where it should be, circling over each piece in turn.
  std::function<bool()> knife = [] { return Flow()->knife && Flow()->knife->inputEnabled; };
  if (player->careless) co_await player->MaybePressEarly(knife, Spot::Screen(kMiddle));
  co_await player->WaitFor(knife, "the knife");
  if (player->careless)
    co_await player->PressOrHold(Spot::Screen(kMiddle));
  else
    co_await player->Press(Spot::Screen(kMiddle));
  const double spreadStart = engine::Time::unscaledTime();
  frames = 0;
  for (; engine::Time::unscaledTime() - spreadStart < 120 && In(States::SPREADING) && !player->failed();
       frames += FrameShare()) {
    const int f = static_cast<int>(frames);
    const int piece = NextPiece();
    if (piece < 0) break;
    const engine::Vec3 centre = Flow()->waffle->wafflePieces[static_cast<size_t>(piece)]->transform()->position();
    const float a = static_cast<float>(f) * 0.25f, r = 0.05f + 0.15f * static_cast<float>(f % 30) / 30;
    const engine::Vec3 blade = Flow()->knife->transform()->position();
    const engine::Vec3 want = centre + engine::Vec3(r * std::cos(a), 0, r * std::sin(a) - 0.1f);
    const engine::Vec2 gap = OnScreen({want.x, blade.y, want.z}) - OnScreen(blade);
    const float share = FrameShare();
    const float gain = share == 1.0f ? 0.3f : 1.0f - std::pow(0.7f, share);
    co_await player->MoveTo(Spot::Screen(player->fingerAt() + gap * gain), 0);
  }
  co_await player->Release();

  co_await PickInPanel(player, PanelId::WaffleWhippedCream, report);
  co_await player->WaitFor([] { return !In(States::WHIPPEDCREAM); }, "the cream to be piped", 30);
  if (game::PlayerData::TOPPINGSUNLOCKED.Get() != 0)
    co_await ShakeToppings(player, report, [] { return In(States::TOPPING); });
  co_await player->WaitFor([] { return In(States::SERVING); }, "the waffle to be served", 30);
}

}  // namespace autoplay
