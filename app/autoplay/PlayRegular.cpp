// The regular level as the built-in player plays it: an ingredient, its opening by the way the
// tutorial hand points, a liquid poured over the pieces, the spatulas hammered over each piece in
// turn, the sheet spread stroke by stroke, a cut type, then the cutter's swipe and three scraping
// passes or three rolls, and toppings when the level offers them. It reads the game to know what
// is shown and where its tools stand; every change it makes is a finger on the glass.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/GameState.h"
#include "app/autoplay/PanelPick.h"
#include "app/autoplay/Steer.h"
#include "app/autoplay/Strategies.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/catalogues/IngredientManager.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/ChocolateSmash.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/RegularToppingController.h"
#include "game/levels/regular/ScoopController.h"
#include "game/tools/MeshMorphing.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/SpatulaSmashing.h"
#include "game/ui/UIController.h"

namespace autoplay {

using engine::Vec2;
using engine::Vec3;
using game::IngredientLevelManager;
using game::LevelStates;

namespace {

// How long each stage may take before the run gives up on it, in simulated seconds.
constexpr float kStageTimeout = 120;
// The tutorial hands of the regular stages.
constexpr int kHandPour = 0, kHandSwipeRight = 1, kHandSwipeDown = 2, kHandSwipeLeft = 3, kHandSwipeUp = 4,
              kHandRoll = 4, kHandShake = 6;
// A held scrub travels this far from where it began: the farther, the faster it opens.
constexpr float kScrubPixels = 260;
// A scoop stroke is this many times as long.
constexpr float kScoopStroke = 2.2f;
// The smashing blade rubs across its piece this far either side, once every period (seconds).
constexpr float kRubReach = 0.35f;
constexpr double kRubPeriod = 0.7;

IngredientLevelManager* Level() { return IngredientLevelManager::Instance(); }

LevelStates State() {
  IngredientLevelManager* level = Level();
  return level ? level->currentLevelState : LevelStates::NONE;
}

bool HandShown(int index) {
  game::UIController* ui = game::UIController::Instance();
  if (!ui || index < 0 || index >= static_cast<int>(ui->Tutorials.size())) return false;
  const auto& hand = ui->Tutorials[static_cast<size_t>(index)];
  return hand && hand->activeInHierarchy();
}

// Shown objects only, as GameObject::Find finds them.
bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }

// The dessert is being served: the in-level screen has gone.
bool Serving() {
  game::UIController* ui = game::UIController::Instance();
  return Level() && ui && ui->GameplayScreen && !ui->GameplayScreen->activeSelf();
}

// ---- Picks in the item panels

// A panel's item buttons in panel order, as the panels lay them out.
std::vector<engine::GameObject*> ItemButtons(engine::GameObject* panel) {
  std::vector<engine::GameObject*> out;
  if (!panel) return out;
  engine::Transform* row = nullptr;
  if (auto* scroll = panel->GetComponentInChildren<engine::ScrollRect>(true); scroll && scroll->content)
    row = scroll->content->transform();
  else if (panel->transform()->childCount() > 1)
    row = panel->transform()->GetChild(1);
  if (row)
    for (engine::Transform* t : row->children()) out.push_back(t->gameObject());
  return out;
}

// An item a tap simply picks: unlocked (a premium item too, once unlocked), neither one that
// costs a video nor a revenge item.
bool Ordinary(const game::Catalogue& c, int id) {
  return c.CheckItemUnlocked(id) && !c.RecordIsRV(id) && !c.IsRevenge(id);
}

// The ingredients this strategy can play: those with a level template.
bool Playable(game::ItemType type, int id) {
  if (type != game::ItemType::Ingredient) return true;
  auto* ingredients = game::IngredientManager::Instance();
  if (!ingredients || id < 0 || id >= static_cast<int>(ingredients->ingredientProperties.size())) return false;
  return engine::Prefabs::Find("Levels/" + ingredients->ingredientProperties[static_cast<size_t>(id)].ingredientPrefab);
}

// Waits for the panel, picks an item in it and taps its button; the pick's name goes in the
// report. A single-pick panel closes on the pick; the topping panel stays while the shaker works.
// Fails the run when the panel offers nothing the player can pick.
engine::Routine Pick(Player* p, LevelReport* report, game::ItemType type, const char* panelName, bool closes = true) {
  co_await p->WaitFor([panelName] { return Shown(panelName); }, std::string("the panel '") + panelName + "'",
                      kStageTimeout);
  game::Catalogue* catalogue = game::CatalogueRegistry::Get(type);
  engine::GameObject* panel = engine::GameObject::Find(panelName);
  if (!catalogue || !panel) {
    p->Fail(std::string("the panel '") + panelName + "' has no catalogue to read");
    co_return;
  }
  std::vector<int> order = catalogue->GetOrder();
  // A panel of a kind with no order (the flavours) holds its records one to a button, in turn.
  if (!catalogue->Offers(game::CatalogueOp::Order))
    for (int id = 0; id < catalogue->Count(); ++id) order.push_back(id);
  std::vector<engine::GameObject*> buttons = ItemButtons(panel);
  std::vector<std::string> names;
  std::vector<size_t> positions;
  for (size_t i = 0; i < order.size() && i < buttons.size(); ++i) {
    // A revenge customer's goal is no ordinary item; it is offered when the player wants it, and
    // still locked, it costs a video, which a player watches for the goal.
    const bool offered =
        Ordinary(*catalogue, order[i]) ||
        (p->Wants(catalogue->RecordName(order[i])) &&
         (catalogue->CheckItemUnlocked(order[i]) || (catalogue->IsRevenge(order[i]) && GameState::VideoReady())));
    if (!buttons[i]->activeSelf() || !offered || !Playable(type, order[i])) continue;
    names.push_back(catalogue->RecordName(order[i]));
    positions.push_back(i);
  }
  int choice = p->ChooseAmong(names);
  if (choice < 0) {
    p->Fail(std::string("the panel '") + panelName + "' offers nothing to pick");
    co_return;
  }
  report->picks.push_back(names[static_cast<size_t>(choice)]);
  engine::Ref<engine::GameObject> button = buttons[positions[static_cast<size_t>(choice)]];
  co_await ScrollTo(p, panel, button);
  co_await p->Tap(Spot::Of(button.get()));
  if (!closes) co_return;
  co_await p->WaitFor([panelName] { return !Shown(panelName); },
                      std::string("the panel '") + panelName + "' to close after the pick", Player::kPressTimeout);
}

// ---- The stages

// A scoop level's opening stage is its scoop stage.
bool ScoopStage() {
  IngredientLevelManager* level = Level();
  return level && level->OpeningStage && level->OpeningStage->GetComponent<game::ScoopController>();
}

// The opening: whenever a tutorial hand shows which way, the finger is held that far that way
// until the hand goes; the jelly's lid takes a tap first.
engine::Routine Open(Player* p, bool tapFirst) {
  p->SetDeadline(kStageTimeout, "the opening");
  const Vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.55f};
  // Each hand and the way its finger goes.
  struct Way {
    int hand;
    Vec2 way;
  };
  static const Way kWays[] = {{kHandSwipeDown, {0, -kScrubPixels}},
                              {kHandSwipeRight, {kScrubPixels, 0}},
                              {kHandSwipeLeft, {-kScrubPixels, 0}},
                              {kHandSwipeUp, {0, kScrubPixels}}};
  auto shownHand = []() -> const Way* {
    for (const Way& w : kWays)
      if (HandShown(w.hand)) return &w;
    return nullptr;
  };
  while (State() == LevelStates::NONE || State() == LevelStates::OPENING) {
    co_await p->WaitFor([shownHand] { return shownHand() || State() == LevelStates::POURING; },
                        "the opening's tutorial hand", kStageTimeout);
    if (State() == LevelStates::POURING) break;
    const Way* shown = shownHand();
    const int hand = shown->hand;
    if (tapFirst) {
      co_await p->Tap(Spot::Screen(centre));
      tapFirst = false;
    }
    Vec2 way = shown->way;
    // A scoop stroke pulls the scooper all the way through the tub, from high on the screen.
    if (ScoopStage()) way *= kScoopStroke;
    Vec2 start = centre - way * 0.4f;
    co_await p->Press(Spot::Screen(start));
    co_await p->MoveTo(Spot::Screen(start + way), ScoopStage() ? 1.2f : 0.3f);
    co_await p->WaitFor([hand] { return !HandShown(hand) || State() == LevelStates::POURING; },
                        "the opening to take the swipe", kStageTimeout);
    co_await p->Release();
  }
  p->ClearDeadline();
}

// Pouring: held over the pieces, the bottle's aim steered onto them, until its three seconds
// are poured.
engine::Routine Pour(Player* p) {
  co_await p->WaitFor([] { return HandShown(kHandPour) && State() == LevelStates::POURING; }, "the bottle to come in",
                      kStageTimeout);
  IngredientLevelManager* level = Level();
  engine::Ref<game::BottleController> bottle =
      level && level->PouringStage ? level->PouringStage->GetComponentInChildren<game::BottleController>(true)
                                   : nullptr;
  co_await p->Press(Spot::Screen({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}));
  std::function<std::optional<Vec2>()> aim = [p, bottle]() -> std::optional<Vec2> {
    IngredientLevelManager* level = Level();
    if (!bottle || !bottle->cursor || !level) return std::nullopt;
    std::optional<Vec3> target;
    for (const auto& piece : level->IngredientPieces)
      if (piece && piece->activeInHierarchy()) {
        target = piece->transform()->position();
        break;
      }
    return Steer(p->steerFrom(), bottle->cursor->transform()->position(), target);
  };
  std::function<bool()> poured = [bottle] {
    return !bottle || bottle->bottleState == game::BottleState::FINISHED || State() != LevelStates::POURING;
  };
  co_await p->Follow(aim, poured, "the bottle to pour its liquid", kStageTimeout);
  co_await p->Release();
}

// The one of the rig's two spatulas to bring down on the point: of those the rig can carry over it,
// the nearest. The two stand apart, so the point between them is hit by neither, and near the
// edge of the rig's reach only one of them gets there.
std::optional<Vec3> BladeFor(const Vec3& point) {
  IngredientLevelManager* level = Level();
  if (!level || !level->SpatulaManager) return std::nullopt;
  auto* rig = level->SpatulaManager->GetComponent<game::SpatulaSmashing>();
  // How far the blade's spot may be from the point and still count as over it.
  constexpr float kOver = 0.1f;
  std::optional<Vec3> best;
  bool bestReaches = false;
  float bestDistance = 0;
  for (const auto& s : level->SpatulaManager->spatulas) {
    if (!s || !s->gameObject()->activeInHierarchy()) continue;
    Vec3 at = s->transform()->position();
    float d = glm::distance(Vec2(at.x, at.z), Vec2(point.x, point.z));
    bool reaches = true;
    if (rig) {
      // Where the rig would stand with this blade over the point, against where it may stand.
      Vec3 needed = rig->transform()->position() + (point - at);
      Vec3 allowed = rig->WithinReach(needed);
      reaches = glm::distance(Vec2(needed.x, needed.z), Vec2(allowed.x, allowed.z)) < kOver;
    }
    if (!best || (reaches && !bestReaches) || (reaches == bestReaches && d < bestDistance)) {
      best = at;
      bestReaches = reaches;
      bestDistance = d;
    }
  }
  return best;
}

// How far the smashing has come: the hits the hard pieces took and the soft pieces' morphs;
// nullopt when no blow is wanted any more (every piece broken or fully morphed), though the
// stage may still be ending.
std::optional<double> SmashProgress() {
  IngredientLevelManager* level = Level();
  if (!level) return std::nullopt;
  double sum = level->smashHits;
  bool wanted = false;
  for (const auto& piece : level->IngredientPieces) {
    if (!piece || !piece->activeInHierarchy()) continue;
    if (auto* hard = piece->GetComponentInChildren<game::ChocolateSmash>(true)) {
      wanted = wanted || !hard->finished;
    } else if (auto* soft = piece->GetComponentInChildren<game::MeshMorphing>(true)) {
      sum += soft->currentProgress;
      wanted = wanted || (!soft->finished && soft->currentProgress < 1);
    }
  }
  if (!wanted) return std::nullopt;
  return sum;
}

// A piece still to smash: a soft one whose morph has not finished, a hard one not yet broken.
bool StillWhole(const engine::GameObject* piece) {
  if (!piece || !piece->activeInHierarchy()) return false;
  if (auto* hard = piece->GetComponentInChildren<game::ChocolateSmash>(true)) return !hard->finished;
  if (auto* soft = piece->GetComponentInChildren<game::MeshMorphing>(true)) return !soft->finished;
  return false;
}

// Smashing: held down, the hammering spatulas are steered over each whole piece in turn, a
// while on each, until the smashing ends. A hit piece is held where it is, and one left tilted
// up against a blade can keep the blade inside it even between blows, where no blow counts:
// when the smashing stops coming on, the finger lifts and comes down again, as a person's would.
struct Turns {
  int piece = 0;     // the piece being smashed, by its place in the list
  double since = 0;  // simulated seconds, when it began
};

// Simulated seconds without any smashing before the finger lifts.
constexpr double kStalled = 2.5;

struct Headway {
  std::optional<double> progress;
  double since = 0;  // simulated seconds, when it last moved
};

engine::Routine Smash(Player* p) {
  co_await p->WaitFor([] { return HandShown(kHandPour) && State() == LevelStates::SMASHING; },
                      "the spatulas to be ready to smash", kStageTimeout);
  co_await p->Press(Spot::Screen({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}));
  auto turns = std::make_shared<Turns>();
  turns->since = engine::Time::unscaledTime();
  std::function<std::optional<Vec2>()> aim = [p, turns]() -> std::optional<Vec2> {
    IngredientLevelManager* level = Level();
    if (!level || level->IngredientPieces.empty()) return std::nullopt;
    const auto& pieces = level->IngredientPieces;
    const int n = static_cast<int>(pieces.size());
    const double now = engine::Time::unscaledTime();
    // A second and a half on each, less once it is done.
    if (now - turns->since > 1.5 || !StillWhole(pieces[static_cast<size_t>(turns->piece % n)].get())) {
      for (int k = 1; k <= n; ++k)
        if (StillWhole(pieces[static_cast<size_t>((turns->piece + k) % n)].get())) {
          turns->piece = (turns->piece + k) % n;
          break;
        }
      turns->since = now;
    }
    const engine::GameObject* current = pieces[static_cast<size_t>(turns->piece % n)].get();
    if (!current) return std::nullopt;
    // Back and forth across it: a blade that stays on a broken piece strikes it no more.
    Vec3 target = current->transform()->position() +
                  Vec3(0, 0, kRubReach * static_cast<float>(std::sin(now * 2 * 3.14159265 / kRubPeriod)));
    std::optional<Vec3> tool = BladeFor(current->transform()->position());
    if (tool) tool->y = target.y;  // seen on the board, not up where they hammer from
    return Steer(p->steerFrom(), tool, target);
  };
  auto headway = std::make_shared<Headway>();
  headway->progress = SmashProgress();
  headway->since = engine::Time::unscaledTime();
  std::function<bool()> smashedOrStalled = [headway] {
    if (State() != LevelStates::SMASHING) return true;
    const double now = engine::Time::unscaledTime();
    const std::optional<double> progress = SmashProgress();
    if (!progress || progress != headway->progress) {
      headway->progress = progress;
      headway->since = now;
    }
    return now - headway->since > kStalled;
  };
  p->SetDeadline(kStageTimeout, "the smashing");
  for (;;) {
    co_await p->Follow(aim, smashedOrStalled, "the pieces to be smashed", kStageTimeout);
    if (p->failed() || State() != LevelStates::SMASHING) break;
    const Vec2 at = p->fingerAt();
    co_await p->Release();
    co_await p->WaitFrames(2);
    headway->since = engine::Time::unscaledTime();
    co_await p->Press(Spot::Screen(at));
  }
  p->ClearDeadline();
  co_await p->Release();
}

// The spreading spatula: the first active one of the rig.
game::SpatulaSpread* Spreader() {
  IngredientLevelManager* level = Level();
  if (!level || !level->SpatulaManager) return nullptr;
  for (const auto& s : level->SpatulaManager->spatulas)
    if (s && s->gameObject()->activeInHierarchy()) return s.get();
  return nullptr;
}

// Spreading: held down, the spatula is steered back and forth over the heap, row after row
// across the sheet, until the sheet is spread.
engine::Routine Spread(Player* p) {
  std::function<bool()> ready = [] {
    IngredientLevelManager* level = Level();
    return State() == LevelStates::SPREADING && level->SpatulaManager &&
           level->SpatulaManager->state == game::SpatulaState::SPATULA_SPREAD && Spreader();
  };
  const Spot middle = Spot::Screen({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
  if (p->careless) co_await p->MaybePressEarly(ready, middle);
  co_await p->WaitFor(ready, "the spatula to be ready to spread", kStageTimeout);
  if (p->failed()) co_return;
  IngredientLevelManager* level = Level();
  // The rows of the sweep, over the sheet's bounds.
  engine::Bounds sheet{level->transform()->position(), Vec3(0.5f)};
  if (level->IngredientSpread)
    if (auto* r = level->IngredientSpread->GetComponentInChildren<engine::Renderer>(true)) sheet = r->bounds();
  auto path = std::make_shared<std::vector<Vec3>>();
  constexpr int kRows = 5;
  for (int row = 0; row < kRows; ++row) {
    float z = engine::Mathf::Lerp(sheet.min().z, sheet.max().z, (row + 0.5f) / kRows);
    float a = row % 2 == 0 ? sheet.min().x : sheet.max().x, b = row % 2 == 0 ? sheet.max().x : sheet.min().x;
    path->push_back({a, sheet.center.y, z});
    path->push_back({b, sheet.center.y, z});
  }
  auto next = std::make_shared<size_t>(0);
  if (p->careless)
    co_await p->PressOrHold(middle);
  else
    co_await p->Press(middle);
  std::function<std::optional<Vec2>()> aim = [p, path, next]() -> std::optional<Vec2> {
    game::SpatulaSpread* spatula = Spreader();
    if (!spatula) return std::nullopt;
    Vec3 target = (*path)[*next % path->size()];
    Vec3 tool = spatula->transform()->position();
    tool.y = target.y;
    if (glm::distance(Vec2(tool.x, tool.z), Vec2(target.x, target.z)) < 0.15f) ++*next;
    return Steer(p->steerFrom(), tool, target);
  };
  std::function<bool()> spread = [] { return State() != LevelStates::SPREADING; };
  co_await p->Follow(aim, spread, "the sheet to be spread", kStageTimeout);
  co_await p->Release();
}

// The shape cutter: one swipe down once it shows its hand.
engine::Routine Cut(Player* p) {
  co_await p->WaitFor([] { return HandShown(kHandSwipeDown) && State() == LevelStates::CUTTING; },
                      "the cutter to be ready", kStageTimeout);
  co_await p->Swipe(Spot::Screen({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.65f}), Direction::Down);
}

// Scraping: each pass, held while the spatulas run to its end, lifted while they go back.
engine::Routine Scrape(Player* p) {
  co_await p->WaitFor([] { return State() == LevelStates::SCRAPPING; }, "the cut pieces to be scraped", kStageTimeout);
  const Vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  auto scraping = [] {
    IngredientLevelManager* level = Level();
    return level && level->SpatulaManager && level->SpatulaManager->state == game::SpatulaState::SPATULA_SCRAP;
  };
  p->SetDeadline(kStageTimeout, "the scraping");
  // A careless finger may come down before the spatulas are in place and stay down.
  std::function<bool()> firstPass = [scraping] { return scraping() && Level()->SpatulaManager->updateProgress; };
  if (p->careless) co_await p->MaybePressEarly(firstPass, Spot::Screen(centre));
  for (;;) {
    co_await p->WaitFor([scraping] { return !scraping() || Level()->SpatulaManager->updateProgress; },
                        "the spatulas to reach the start of a pass", kStageTimeout);
    if (!scraping()) break;
    const int pass = Level()->SpatulaManager->ScrappingStageIndex;
    if (p->careless)
      co_await p->PressOrHold(Spot::Screen(centre));
    else
      co_await p->Press(Spot::Screen(centre));
    co_await p->WaitFor(
        [scraping, pass] { return !scraping() || Level()->SpatulaManager->ScrappingStageIndex != pass; },
        "the spatulas to reach the end of a pass", kStageTimeout);
    co_await p->Release();
  }
  p->ClearDeadline();
  // A careless finger held from the first pass may still be down when the scraping is over.
  if (p->fingerDown()) co_await p->Release();
}

// The roll cut: for each pair, the finger held well above where it began until the pair rolls
// into the cup.
engine::Routine Roll(Player* p) {
  const Vec2 start{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f};
  p->SetDeadline(kStageTimeout, "the rolls");
  for (;;) {
    co_await p->WaitFor([] { return HandShown(kHandRoll) || Serving() || State() == LevelStates::TOPPING; },
                        "the next pair of rolls", kStageTimeout);
    if (!HandShown(kHandRoll)) break;
    co_await p->Press(Spot::Screen(start));
    co_await p->MoveTo(Spot::Screen(start + Vec2(0, 300)), 0.3f);
    co_await p->WaitFor([] { return !HandShown(kHandRoll); }, "the pair to roll up", kStageTimeout);
    co_await p->Release();
  }
  p->ClearDeadline();
}

// The Done button, when it shows.
engine::GameObject* DoneShown() {
  game::UIController* ui = game::UIController::Instance();
  return ui && ui->DoneButton && ui->DoneButton->activeInHierarchy() ? ui->DoneButton.get() : nullptr;
}

// Toppings: held over the cup, the shaker steered onto it, until its shakes end the stage or
// Done shows; then Done is tapped.
engine::Routine Top(Player* p) {
  co_await p->WaitFor([] { return HandShown(kHandShake); }, "the shaker to come in", kStageTimeout);
  IngredientLevelManager* level = Level();
  engine::Ref<game::RegularToppingController> shaker = level ? level->toppingController : nullptr;
  co_await p->Press(Spot::Screen({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}));
  std::function<std::optional<Vec2>()> aim = [p, shaker]() -> std::optional<Vec2> {
    if (!shaker || !shaker->toppingContainer || !shaker->cup) return std::nullopt;
    Vec3 target = shaker->cup->position();
    Vec3 tool = shaker->toppingContainer->position();
    tool.y = target.y;
    return Steer(p->steerFrom(), tool, target);
  };
  std::function<bool()> done = [shaker] { return !shaker || shaker->finished || DoneShown(); };
  co_await p->Follow(aim, done, "the toppings to be shaken on", kStageTimeout);
  co_await p->Release();
  if (shaker && !shaker->finished)
    if (engine::GameObject* button = DoneShown()) co_await p->Tap(Spot::Of(button));
}

}  // namespace

engine::Routine PlayRegularLevel(Player* p, LevelReport* report) {
  // A scoop level asks for a flavour; the others for an ingredient.
  game::LevelManager* levels = game::LevelManager::Instance();
  if (levels && levels->IsScoopLevel())
    co_await Pick(p, report, game::ItemType::Scoop, "ScoopMenu");
  else
    co_await Pick(p, report, game::ItemType::Ingredient, "IngredientMenu");
  // The scoop ingredient, once unlocked, asks for its flavour too.
  co_await p->WaitFor([] { return Level() != nullptr || Shown("ScoopMenu"); }, "the ingredient's level to load",
                      kStageTimeout);
  if (Shown("ScoopMenu")) {
    co_await Pick(p, report, game::ItemType::Scoop, "ScoopMenu");
    co_await p->WaitFor([] { return Level() != nullptr; }, "the scoop level to load", kStageTimeout);
  }
  const bool jelly = Level() && Level()->ingredientType == game::IngredientType::Jelly;
  co_await Open(p, jelly);
  co_await Pick(p, report, game::ItemType::Liquid, "LiquidMenu");
  co_await Pour(p);
  co_await Smash(p);
  co_await Spread(p);
  co_await Pick(p, report, game::ItemType::CutType, "CutMenu");
  co_await p->WaitFor(
      [] { return State() == LevelStates::CUTTING && (HandShown(kHandSwipeDown) || HandShown(kHandRoll)); },
      "the cut to begin", kStageTimeout);
  if (HandShown(kHandRoll)) {
    co_await Roll(p);
  } else {
    co_await Cut(p);
    co_await Scrape(p);
  }
  co_await p->WaitFor([] { return Serving() || Shown("ToppingMenu"); }, "the toppings or the serving", kStageTimeout);
  if (!Serving()) {
    co_await Pick(p, report, game::ItemType::Topping, "ToppingMenu", false);
    co_await Top(p);
  }
  co_await p->WaitFor(Serving, "the dessert to be served", kStageTimeout);
}

}  // namespace autoplay
