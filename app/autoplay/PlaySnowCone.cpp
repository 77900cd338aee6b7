// The snow-cone level as a player plays it: the scooper dipped into the tray and lifted until it
// is taken to the blender (again if too few cubes came up), a swipe down to tip the cubes in, the
// finger held until the snow is blended, a syrup picked and poured over the snow, then Done.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "app/autoplay/PanelPick.h"
#include "app/autoplay/Steer.h"
#include "app/autoplay/Strategies.h"
#include "game/core/InputManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/ui/UIController.h"

namespace autoplay {

namespace {

using game::PanelId;
using game::SnowConeLevelManager;
using game::SnowConeLevelStates;

SnowConeLevelStates State() {
  SnowConeLevelManager* level = SnowConeLevelManager::Instance();
  return level ? level->currentState : SnowConeLevelStates::NONE;
}

game::SnowConeScoopController* Scooper() {
  SnowConeLevelManager* level = SnowConeLevelManager::Instance();
  return level ? level->scoopController.get() : nullptr;
}

bool ScooperTakesInput() {
  game::SnowConeScoopController* s = Scooper();
  game::InputManager* input = game::InputManager::Instance();
  return s && s->inputEnabled && input && !input->IsSwiping;
}

bool ScooperAtTheBlender() {
  game::SnowConeScoopController* s = Scooper();
  game::InputManager* input = game::InputManager::Instance();
  return s && s->inputEnabled && input && input->IsSwiping;
}

bool DoneShown() {
  game::UIController* ui = game::UIController::Instance();
  return ui && ui->DoneButton && ui->DoneButton->activeInHierarchy();
}

// The scooper follows the finger's travel, not where it is: any start above the panels will do.
constexpr float kStartX = 270, kStartY = 640;
constexpr float kPourY = 520;
constexpr float kDip = 160;     // pixels down: under the tray's floor
constexpr float kLift = 20;     // pixels a step up
constexpr int kLiftSteps = 24;  // well over the height that takes it away
constexpr int kScoops = 5;

// The pour's tour: the dome's middle, then stops round it this far from its axis (world units;
// the paint reaches past the rim from there), each left once the cursor is this near or after
// this many 60ths of a second.
constexpr int kRimStops = 12;
constexpr float kRimRadius = 0.27f;
constexpr float kArrived = 0.03f;
constexpr int kFramesAStop = 90;

struct Tour {
  int stop = 0;
  double frames = 0;  // 60ths of a second at this stop
};

std::optional<engine::Vec3> SyrupCursor() {
  SnowConeLevelManager* level = SnowConeLevelManager::Instance();
  game::SnowConeSyrupController* bottle = level ? level->syrupController.get() : nullptr;
  if (!bottle || !bottle->cursor || bottle->bottleState == game::BottleState::FINISHED) return std::nullopt;
  return bottle->cursor->transform()->position();
}

// Stop 0 is over the dome's middle, the others round its rim, at the cursor's height so the two
// compare on screen.
std::optional<engine::Vec3> TourStop(int stop) {
  SnowConeLevelManager* level = SnowConeLevelManager::Instance();
  const std::optional<engine::Vec3> cursor = SyrupCursor();
  if (!level || !level->cup || !cursor) return std::nullopt;
  const engine::Vec3 centre = level->cup->transform()->position();
  const float angle = static_cast<float>(stop - 1) / kRimStops * 2 * engine::Mathf::PI;
  const float r = stop == 0 ? 0.0f : kRimRadius;
  return engine::Vec3(centre.x + r * std::cos(angle), cursor->y, centre.z + r * std::sin(angle));
}

}  // namespace

engine::Routine PlaySnowConeLevel(Player* player, LevelReport* report) {
  co_await player->WaitFor([] { return ScooperTakesInput(); }, "the scooper");
  for (int scoop = 0; scoop < kScoops && ScooperTakesInput(); ++scoop) {
    co_await player->Press(Spot::Screen({kStartX, kStartY}));
    co_await player->MoveTo(Spot::Screen({kStartX, kStartY - kDip}), 0.5f);
    co_await player->WaitSeconds(0.3f);
    for (int step = 1; step <= kLiftSteps && ScooperTakesInput(); ++step)
      co_await player->MoveTo(Spot::Screen({kStartX, kStartY - kDip + step * kLift}), 0.1f);
    co_await player->Release();
    co_await player->WaitSeconds(0.3f);
  }
  co_await player->WaitFor([] { return ScooperAtTheBlender(); }, "the scooper at the blender");
  co_await player->Swipe(Spot::Screen({kStartX, kStartY}), Direction::Down);
  co_await player->WaitFor([] { return State() == SnowConeLevelStates::BLEND; }, "the blend");
  co_await player->WaitSeconds(0.3f);
  co_await player->Press(Spot::Screen({kStartX, kStartY}));
  co_await player->WaitFor([] { return State() == SnowConeLevelStates::SYRUP; }, "the snow", 30);
  co_await player->Release();
  co_await PickFromPanel(player, report, PanelId::SnowConeSyrup, "the syrup panel");
  // The bottle's cursor, steered as it is seen, goes to the dome's middle and then round near its
  // rim, so the syrup runs down every side a customer looks at.
  co_await player->Press(Spot::Screen({kStartX, kPourY}));
  auto tour = std::make_shared<Tour>();
  std::function<std::optional<engine::Vec2>()> aim = [player, tour]() -> std::optional<engine::Vec2> {
    const std::optional<engine::Vec3> cursor = SyrupCursor(), target = TourStop(tour->stop);
    if (!cursor || !target) return std::nullopt;
    const float gap = glm::length(engine::Vec2(cursor->x - target->x, cursor->z - target->z));
    tour->frames += FrameShare();
    if (gap < kArrived || tour->frames > kFramesAStop) {
      ++tour->stop;
      tour->frames = 0;
    }
    return Steer(player->steerFrom(), cursor, TourStop(tour->stop));
  };
  std::function<bool()> toured = [tour] { return tour->stop > kRimStops || !SyrupCursor(); };
  co_await player->Follow(aim, toured, "the syrup round the snow");
  co_await player->Release();
  co_await player->WaitFor([] { return DoneShown(); }, "the Done button");
  co_await player->Tap(Spot::Of(game::UIController::Instance()->DoneButton.get()));
}

}  // namespace autoplay
