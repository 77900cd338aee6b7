// The regular level flow on the real cookie template: both roads from the opened pieces to serving
// with toppings on and off, the steps, placements, dots, cameras and gravity along them; where the
// spreading ends; which opening each ingredient starts; and cut types that have no cutter. The
// parts other components own (the opening's end, the bottle, the scraping passes, the shaker) are
// played here by calling the flow as they would.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RegularFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/PlayerData.h"
#include "game/levels/regular/BananaPeeling.h"
#include "game/levels/regular/BoardPlacement.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/ChocolateOpening.h"
#include "game/levels/regular/ChocolateSmash.h"
#include "game/levels/regular/CookieOpening.h"
#include "game/levels/regular/DoritoOpening.h"
#include "game/levels/regular/JellyPeeling.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/WatermelonSlicing.h"
#include "game/tools/MeshMorphing.h"
#include "game/tools/ShapeCutter.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/SpatulaSmashing.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class RegularFlowTest : public RegularFixture {
 protected:
  // The ingredient's level with opened pieces where given, poured: the flow then holds their copies.
  IngredientLevelManager* PouredFrom(IngredientType type, const std::vector<Vec3>& opened) {
    IngredientLevelManager* flow = Load(type);
    for (const Vec3& at : opened) {
      GameObject* piece = GameObject::Create("Opened", Template()->transform());
      piece->transform()->SetPosition(at);
      flow->IngredientPieces.emplace_back(piece);
    }
    flow->currentLevelState = LevelStates::OPENING;
    flow->StartPouringStage();
    return flow;
  }
};

struct Road {
  const char* name;
  CutType cut;
  int toppingsUnlocked;
  int barDisabled;
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class RegularRoadTest : public RegularFlowTest, public ::testing::WithParamInterface<Road> {};

TEST_P(RegularRoadTest, FromTheOpenedPiecesToServing) {
  const Road& road = GetParam();
  PlayerData::TOPPINGSUNLOCKED.Set(road.toppingsUnlocked);
  PlayerData::TOPPINGBARDISABLED.Set(road.barDisabled);
  IngredientLevelManager* flow = Load(IngredientType::Cookie);
  ASSERT_NE(flow, nullptr);
  auto* opening = flow->OpeningStage->GetComponent<CookieOpening>();
  BottleController* bottle = flow->PouringStage->GetComponentInChildren<BottleController>(true);
  ASSERT_TRUE(opening && bottle);

  // The ingredient catalogue starts the flow; at its first physics step live it opens.
  flow->Init();
  ASSERT_TRUE(StepUntil([&] { return flow->currentLevelState == LevelStates::OPENING; }, 20));
  ASSERT_TRUE(StepUntil([&] { return opening->isOpening; }, 300)) << "the pack came in and waits for the swipe";
  // The opening's end, played here: the pack goes, its pieces, its dot and step, then pouring
  // from its continuation.
  flow->OpeningStage->SetActive(false);
  input->IsSwiping = false;
  Opened(flow, 4);
  ui->CompleteStage();
  flow->CompleteStep("regular_ingredient");
  flow->StartPouringStage();
  EXPECT_EQ(flow->currentLevelState, LevelStates::POURING);
  EXPECT_EQ(Camera(), 8);
  ASSERT_EQ(flow->IngredientPieces.size(), 4u);
  for (auto& piece : flow->IngredientPieces) ASSERT_TRUE(piece && piece->GetComponent<ChocolateSmash>());
  // A second start (a late continuation) must not swap the pieces again.
  const std::vector<engine::Ref<GameObject>> copies = flow->IngredientPieces;
  flow->StartPouringStage();
  EXPECT_EQ(flow->IngredientPieces, copies);

  // The liquid pick hands the record on and brings the bottle in; the bottle ends the stage.
  LiquidManager::Instance()->Select(0);
  ASSERT_TRUE(StepUntil([&] { return bottle->hasStarted; }, 30));
  EXPECT_EQ(bottle->liquidProperties.name, LiquidManager::Instance()->liquidProperties[0].name);
  ui->CompleteStage();
  flow->CompletePouringStage();
  ASSERT_TRUE(StepUntil([&] { return flow->currentLevelState == LevelStates::SMASHING; }, 120));

  // Five hits on each of the four cookies end the smashing; the rig piles and the clip's events
  // start the spreading.
  Frames(10);
  for (auto& piece : std::vector<engine::Ref<GameObject>>(flow->IngredientPieces))
    for (int hit = 0; hit < 5; ++hit) piece->GetComponent<ChocolateSmash>()->Hit();
  EXPECT_EQ(flow->currentLevelState, LevelStates::PILING);
  EXPECT_EQ(engine::Physics::gravity(), gravity);
  ASSERT_TRUE(StepUntil([&] { return flow->currentLevelState == LevelStates::SPREADING; }, 600));
  EXPECT_EQ(Camera(), 9);
  EXPECT_TRUE(flow->IngredientSpread->activeSelf());
  EXPECT_FALSE(flow->JellyPile->activeSelf());

  flow->UpdateSpreadingProgress(0.96f);
  EXPECT_EQ(flow->currentLevelState, LevelStates::CUTTING);
  // The freeze, then the interstitial, whose continuation opens the cut-type panel.
  auto panelAsked = [&] {
    std::vector<std::string> shown = Placements();
    return !shown.empty() && shown.back() == "post_spreading_regular" && engine::Time::timeScale() == 1;
  };
  ASSERT_TRUE(StepUntil(panelAsked, 600));
  EXPECT_EQ(Camera(), 10);

  flow->StartCuttingStage(static_cast<int>(road.cut));
  if (road.cut == CutType::Grid) {
    ASSERT_TRUE(flow->currentCutter);
    ASSERT_TRUE(StepUntil([&] { return flow->currentCutter->armed(); }, 120));
    input->swipeDown = true;
    ASSERT_TRUE(StepUntil([&] { return flow->currentLevelState == LevelStates::SCRAPPING; }, 300));
    EXPECT_EQ(Camera(), 6);
    EXPECT_FALSE(flow->jellyCubes.empty());
    EXPECT_TRUE(flow->PaperCups->activeSelf());
    // The rig's last pass ends the scraping.
    flow->SpatulaManager->StartRoutine(flow->SpatulaManager->CompleteScraping());
  } else {
    EXPECT_EQ(Camera(), 6);
    auto* rolling = Template()->GetComponentInChildren<JellyRolling>(true);
    ASSERT_NE(rolling, nullptr);
    EXPECT_FALSE(flow->IngredientSpreadComplete->activeSelf());
    EXPECT_TRUE(flow->PaperCups->activeSelf());
    // Each pair's roll animation ends with the event that serves it.
    for (int pair = 0; pair < 3; ++pair) {
      ASSERT_TRUE(StepUntil([&] { return rolling->canRoll; }, 120)) << "pair " << pair;
      rolling->ServeRoll();
    }
  }

  if (road.toppingsUnlocked) {
    ASSERT_TRUE(StepUntil([&] { return flow->currentLevelState == LevelStates::TOPPING; }, 300));
    EXPECT_EQ(Camera(), 5);
    EXPECT_EQ(engine::Physics::gravity(), gravity * 10.0f) << "toppings fall fast on both roads";
    EXPECT_EQ(ui->progressBar->gameObject()->activeSelf(), road.barDisabled == 0);
    EXPECT_EQ(ui->DoneButton->activeSelf(), road.barDisabled == 1);
    EXPECT_FALSE(flow->boundry->gameObject()->activeSelf());
    flow->CompleteToppingStage();
  }
  ASSERT_TRUE(StepUntil([&] { return !ui->GameplayScreen->activeSelf(); }, 300)) << "serving starts";
  EXPECT_EQ(Camera(), 0);
  Frames(100);
  EXPECT_EQ(engine::Physics::gravity(), gravity) << "reset when serving starts";
  EXPECT_EQ(engine::Time::timeScale(), 1);

  std::vector<std::string> steps = {"regular_ingredient", "regular_pour", "regular_smash", "regular_spread"};
  std::vector<std::string> placements = {"post_syrup_pour_regular", "post_smashing_regular", "post_spreading_regular"};
  if (road.cut == CutType::Grid) {
    steps.insert(steps.end(), {"regular_cut", "regular_scrape"});
    placements.insert(placements.end(), {"post_cutting_regular", "post_scrapping_regular"});
  } else {
    steps.push_back("regular_roll");
    placements.push_back("post_rolling_regular");
  }
  if (road.toppingsUnlocked) steps.push_back("regular_topping");
  EXPECT_EQ(ClosedSteps(), steps);
  for (const std::string& s : steps) {
    EXPECT_EQ(StepNumber("miniLevelCompleted", s), StepNumber("miniLevelStarted", s)) << s;
  }
  EXPECT_EQ(StepNumber("miniLevelStarted", road.cut == CutType::Grid ? "regular_roll" : "regular_cut"), -1);
  EXPECT_EQ(Placements(), placements);
  // Five dots on the cut road, four on the roll road (opening and pouring lit by their owners).
  EXPECT_EQ(DotsLit(), road.cut == CutType::Grid ? 5 : 4);
}

INSTANTIATE_TEST_SUITE_P(Roads, RegularRoadTest,
                         ::testing::Values(Road{"GridWithoutToppings", CutType::Grid, 0, 0},
                                           Road{"GridWithToppings", CutType::Grid, 1, 0},
                                           Road{"GridToppingsWithoutBar", CutType::Grid, 1, 1},
                                           Road{"RollWithoutToppings", CutType::Roll, 0, 0},
                                           Road{"RollWithToppings", CutType::Roll, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spreading ends when the reported blend reaches the mark, once, and only while spreading.
TEST_F(RegularFlowTest, SpreadingEndsAtItsMarkOnceAndOnlyWhileSpreading) {
  struct Case {
    const char* what;
    LevelStates state;
    std::vector<float> reports;
    LevelStates after;
    float bar;
    int spreadsClosed;  // "regular_spread" closed once the freeze is over
  };
  const Case cases[] = {
      {"0.94 stays", LevelStates::SPREADING, {0.94f}, LevelStates::SPREADING, 0.94f, 0},
      {"0.96 ends", LevelStates::SPREADING, {0.96f}, LevelStates::CUTTING, 1, 1},
      {"off the stage", LevelStates::PILING, {0.99f}, LevelStates::PILING, 0, 0},
      {"twice ends once", LevelStates::SPREADING, {0.96f, 0.97f}, LevelStates::CUTTING, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IngredientLevelManager* flow = Load(IngredientType::Jelly);
    flow->currentLevelState = c.state;
    ui->progressBar->Reset();
    const size_t closedBefore = ClosedSteps().size();
    for (float r : c.reports) flow->UpdateSpreadingProgress(r);
    EXPECT_EQ(flow->currentLevelState, c.after);
    EXPECT_FLOAT_EQ(ui->progressBar->fill(), c.bar);
    Frames(240);
    EXPECT_EQ(ClosedSteps().size() - closedBefore, static_cast<size_t>(c.spreadsClosed));
    engine::Destroy(Template());
    Frames(1);
  }
}

// The opening the flow starts by ingredient: a routine on the flow for most, a plain call for the
// chocolate, each coming in and waiting for the finger; a missing one is reported and the scoop
// level opens nothing.
struct OpeningCase {
  IngredientType type;
  std::function<bool(GameObject*)> live;  // the opening takes the finger now
};
template <class T>
OpeningCase OpeningOf(IngredientType type, bool T::*liveFlag) {
  return {type, [liveFlag](GameObject* g) {
            T* c = g->GetComponent<T>();
            return c && c->*liveFlag;
          }};
}

TEST_F(RegularFlowTest, StartOpeningStartsTheIngredientsOwnOpening) {
  using Case = OpeningCase;
  const Case cases[] = {
      OpeningOf<JellyPeeling>(IngredientType::Jelly, &JellyPeeling::isPeeling),
      OpeningOf<WatermelonSlicing>(IngredientType::Watermelon, &WatermelonSlicing::isSlicing),
      OpeningOf<BananaPeeling>(IngredientType::Banana, &BananaPeeling::isPeeling),
      OpeningOf<CookieOpening>(IngredientType::Cookie, &CookieOpening::isOpening),
      OpeningOf<DoritoOpening>(IngredientType::Doritos, &DoritoOpening::isOpening),
      OpeningOf<ChocolateOpening>(IngredientType::Chocolate, &ChocolateOpening::isOpening),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    IngredientLevelManager* flow = Load(c.type);
    Frames(30);
    EXPECT_FALSE(c.live(flow->OpeningStage.get())) << "nothing opens before Init";
    flow->Init();
    ASSERT_TRUE(StepUntil([&] { return flow->currentLevelState == LevelStates::OPENING; }, 20));
    EXPECT_TRUE(StepUntil([&] { return c.live(flow->OpeningStage.get()); }, 400)) << "started and live";
    engine::Destroy(Template());
    Frames(1);
  }
  // No opening on the stage: reported, and the level waits there.
  {
    engine::LogCapture log;
    IngredientLevelManager* flow = Load(IngredientType::Cookie);
    engine::Destroy(flow->OpeningStage->GetComponent<CookieOpening>());
    Frames(1);
    flow->Init();
    ASSERT_TRUE(StepUntil([&] { return flow->currentLevelState == LevelStates::OPENING; }, 20));
    EXPECT_EQ(log.Count("carries no CookieOpening"), 1);
    engine::Destroy(Template());
    Frames(1);
  }
  // A scoop level's stage is started by the flavour pick, never by the flow.
  auto* scoop = GameObject::Create("Scoop")->AddComponent<IngredientLevelManager>();
  scoop->ingredientType = IngredientType::Scoop;
  Frames(1);
  scoop->Init();
  Frames(30);
  EXPECT_EQ(scoop->currentLevelState, LevelStates::NONE);
  EXPECT_TRUE(scoop->hasStarted);
}

// Pouring swaps the opened pieces for smash copies and sets the gravity of the ingredient; the
// smashing end puts the gravity back.
TEST_F(RegularFlowTest, PouringSwapsThePiecesAndSetsTheGravityOfTheIngredient) {
  struct Case {
    IngredientType type;
    int opened;
    float gravityFactor;
    size_t pieces;  // smash pieces the flow then holds
  };
  const Case cases[] = {
      {IngredientType::Jelly, 3, 1, 3},  {IngredientType::Watermelon, 1, 2, 4}, {IngredientType::Banana, 1, 2, 4},
      {IngredientType::Cookie, 4, 1, 4}, {IngredientType::Doritos, 20, 1, 20},  {IngredientType::Chocolate, 3, 10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(content::regular::TypeName(c.type));
    IngredientLevelManager* flow = Load(c.type);
    Opened(flow, c.opened);
    std::vector<Vec3> at;
    for (auto& p : flow->IngredientPieces) at.push_back(p->transform()->position());
    std::vector<engine::Ref<GameObject>> old(flow->IngredientPieces.begin(), flow->IngredientPieces.end());
    flow->currentLevelState = LevelStates::OPENING;
    flow->StartPouringStage();
    EXPECT_EQ(engine::Physics::gravity(), gravity * c.gravityFactor);
    EXPECT_EQ(flow->IngredientPieces.size(), c.pieces);
    Frames(1);
    for (auto& o : old) EXPECT_FALSE(o) << "the opened pieces go";
    for (size_t i = 0; i < flow->IngredientPieces.size(); ++i) {
      GameObject* piece = flow->IngredientPieces[i].get();
      ASSERT_NE(piece, nullptr);
      if (c.type == IngredientType::Jelly) {
        // Where the piece was, moved along the board only as far as the copies must part.
        Vec3 p = piece->transform()->position();
        EXPECT_LT(glm::distance(engine::Vec2(p.x, p.z), engine::Vec2(at[i].x, at[i].z)), 0.5f);
        EXPECT_NEAR(p.y, -1.5f, 1e-4f) << "jelly copies stand on the board";
      }
      if (c.type == IngredientType::Doritos) {
        EXPECT_EQ(piece->transform()->parent(), flow->SmashedJellyPieces->transform());
      }
    }
    // Smashing ends with the gravity put back.
    flow->currentLevelState = LevelStates::SMASHING;
    flow->CompleteSmashingStage();
    EXPECT_EQ(engine::Physics::gravity(), gravity);
    Frames(1);
    engine::Destroy(Template());
    Frames(1);
  }
}

// The copies that replace the opened pieces are bigger than they: spawned inside one another the
// physics would throw them off the board. Pieces lying apart keep their places; pieces lying on
// one another (or at one spot) part along the board until no two footprints overlap.
TEST_F(RegularFlowTest, PouringCopiesStartClearOfOneAnother) {
  struct Case {
    const char* name;
    IngredientType type;
    std::vector<Vec3> opened;
    bool stay;  // every copy stands where its piece was
  };
  const Case cases[] = {
      {"cookies apart", IngredientType::Cookie, {{-1, -1.4f, -1}, {0.2f, -1.4f, 0.8f}}, true},
      {"cookies in a stack", IngredientType::Cookie, {{0, -1.4f, 0}, {0.05f, -1.35f, 0}, {0, -1.3f, 0.1f}}, false},
      {"bars at one spot", IngredientType::Chocolate, {{0.2f, -1.4f, 0}, {0.2f, -1.4f, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IngredientLevelManager* flow = Load(c.type);
    for (const Vec3& at : c.opened) {
      GameObject* piece = GameObject::Create("Opened", Template()->transform());
      piece->transform()->SetPosition(at);
      flow->IngredientPieces.emplace_back(piece);
    }
    flow->currentLevelState = LevelStates::OPENING;
    flow->StartPouringStage();
    ASSERT_EQ(flow->IngredientPieces.size(), c.opened.size());
    std::vector<engine::Bounds> footprints;
    for (size_t i = 0; i < c.opened.size(); ++i) {
      GameObject* copy = flow->IngredientPieces[i].get();
      ASSERT_NE(copy, nullptr);
      const Vec3 p = copy->transform()->position();
      EXPECT_EQ(p.y, c.opened[i].y) << "moved along the board only";
      const float moved = glm::distance(engine::Vec2(p.x, p.z), engine::Vec2(c.opened[i].x, c.opened[i].z));
      if (c.stay) {
        EXPECT_LT(moved, 1e-5f) << i;
      }
      footprints.push_back(copy->GetComponentInChildren<engine::Renderer>(true)->bounds());
      // At worst the others lie side by side between its place and where it ends.
      const float width = std::max(footprints.back().size().x, footprints.back().size().z);
      EXPECT_LT(moved, width * static_cast<float>(c.opened.size() - 1) + 0.1f) << i;
    }
    for (size_t i = 0; i < footprints.size(); ++i)
      for (size_t j = i + 1; j < footprints.size(); ++j) {
        const engine::Bounds &a = footprints[i], &b = footprints[j];
        const bool overlap =
            a.min().x < b.max().x && b.min().x < a.max().x && a.min().z < b.max().z && b.min().z < a.max().z;
        EXPECT_FALSE(overlap) << i << " and " << j;
      }
    engine::Destroy(Template());
    Frames(1);
  }
}

// Soft copies hold still: one laid over another piece would hang over the blades, and one parted
// to the area's far side would stand beyond them. Each starts on the board, within the blades' reach.
// Each rests with its lowest point on the board, whatever lies above or below its origin: a
// shape that hangs under its origin (the sausage, a scoop) is not sunk into the board.
TEST_F(RegularFlowTest, SoftCopiesStartOnTheBoardWithinTheBladesReach) {
  const std::vector<Vec3> opened = {{1.5f, -1.42f, 0}, {0, -0.6f, 0}, {-0.5f, -1.27f, 0}, {0, -1.42f, 1.9f}};
  for (IngredientType type : {IngredientType::HotDog, IngredientType::Scoop, IngredientType::Cake}) {
    SCOPED_TRACE(content::regular::TypeName(type));
    IngredientLevelManager* flow = PouredFrom(type, opened);
    ASSERT_EQ(flow->IngredientPieces.size(), opened.size());
    const engine::Bounds area = flow->boundry->bounds();
    for (size_t i = 0; i < opened.size(); ++i) {
      GameObject* copy = flow->IngredientPieces[i].get();
      const Vec3 p = copy->transform()->position();
      const engine::Bounds shown = copy->GetComponentInChildren<engine::Renderer>(true)->bounds();
      EXPECT_NEAR(shown.min().y, area.min().y, 0.01f) << i;
      EXPECT_LE(p.x, area.max().x - 1 + 1e-4f) << i;
      EXPECT_LE(p.z, area.max().z - 0.75f + 1e-4f) << i;
    }
    engine::Destroy(Template());
    Frames(1);
  }
}

// The scoops tipped out of the cup become the smash copies: each keeps its flavour under the
// liquid poured later (the soak-in material's own colour, not the liquid's), stands as tall as a
// scoop above the board rather than as a disc, and throws bits of its flavour.
TEST_F(RegularFlowTest, ScoopCopiesKeepTheirFlavourAndStandUp) {
  IngredientLevelManager* flow = Load(IngredientType::Scoop);
  const float board = flow->boundry->bounds().min().y;
  const engine::Color mango{1, 0.79f, 0.3f, 1};
  for (int i = 0; i < 3; ++i) {
    GameObject* ball =
        engine::PoolManager::Spawn(engine::Prefabs::Load("Levels/Regular/Openings/ScoopBall"), Template()->transform());
    ball->GetComponentInChildren<engine::Renderer>()->material()->SetColor(mango);
    // At rest on the board, as the tipped cup leaves them.
    const float lowest = ball->GetComponentInChildren<engine::Renderer>()->bounds().min().y;
    const Vec3 at = ball->transform()->position();
    ball->transform()->SetPosition({0.7f * static_cast<float>(i - 1), at.y + board - lowest, 0.2f});
    flow->IngredientPieces.emplace_back(ball);
  }
  flow->currentLevelState = LevelStates::OPENING;
  flow->StartPouringStage();
  ASSERT_TRUE(flow->SetLiquidProperties(0));
  Frames(2);
  ASSERT_EQ(flow->IngredientPieces.size(), 3u);
  for (auto& copy : flow->IngredientPieces) {
    ASSERT_TRUE(copy);
    auto* renderer = copy->GetComponentInChildren<engine::Renderer>(true);
    const auto& material = renderer->sharedMaterials().front();
    const engine::Color base =
        material->HasProperty("_BaseColor") ? material->GetColor("_BaseColor") : material->color();
    EXPECT_NEAR(base.r, mango.r, 1e-3f);
    EXPECT_NEAR(base.g, mango.g, 1e-3f);
    EXPECT_NEAR(base.b, mango.b, 1e-3f);
    const engine::Bounds shown = renderer->bounds();
    EXPECT_GT(shown.max().y - board, 0.25f) << "a scoop, not a disc";
    EXPECT_NEAR(shown.min().y, board, 0.01f);
  }
  // Pressed on, a scoop throws bits of its flavour.
  auto* morph = flow->IngredientPieces[0]->GetComponentInChildren<MeshMorphing>();
  ASSERT_TRUE(morph);
  morph->hit = true;
  Frames(20);
  ASSERT_FALSE(morph->Pieces.empty());
  for (auto& bit : morph->Pieces) {
    ASSERT_TRUE(bit);
    const engine::Color c = bit->GetComponentInChildren<engine::Renderer>()->sharedMaterial()->color();
    EXPECT_NEAR(c.r, mango.r, 1e-3f);
    EXPECT_NEAR(c.g, mango.g, 1e-3f);
    EXPECT_NEAR(c.b, mango.b, 1e-3f);
  }
  engine::Destroy(Template());
  Frames(1);
}

// A piece that left the board before pouring (a dropped pepper rolled off its near edge, a cookie
// off its side, a soft piece pushed under it) would be copied down there and fall out of the
// blades' reach for good, and the smashing could never end. Its copy is laid back on the board
// within reach and stays there; a piece already on the board keeps its height.
TEST_F(RegularFlowTest, APieceThatLeftTheBoardIsCopiedBackOntoItWithinTheBladesReach) {
  struct Case {
    const char* name;
    IngredientType type;
    Vec3 fallen;
  };
  const Case cases[] = {
      {"a pepper off the near edge", IngredientType::HotPepper, {0, -4.96f, -2.82f}},
      {"a pepper far below", IngredientType::HotPepper, {0.3f, -500, 0.2f}},
      {"a cookie off the side", IngredientType::Cookie, {3.4f, -3, 0.3f}},
      {"a hot dog under the board", IngredientType::HotDog, {0.2f, -1.7f, 0}},
  };
  const Vec3 onBoard{-0.6f, -1.4f, 0.3f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IngredientLevelManager* flow = PouredFrom(c.type, {onBoard, c.fallen});
    ASSERT_EQ(flow->IngredientPieces.size(), 2u);
    const engine::Bounds area = flow->boundry->bounds();
    const float board = area.min().y;
    auto onTheBoardWithinReach = [&](GameObject* copy) {
      const Vec3 p = copy->transform()->position();
      EXPECT_GT(p.y, board - 0.1f);
      EXPECT_LT(p.y, board + 0.5f);
      EXPECT_GE(p.x, area.min().x - 1e-4f);
      EXPECT_LE(p.x, area.max().x - 1 + 1e-4f);
      EXPECT_GE(p.z, area.min().z + 0.75f - 1e-4f);
      EXPECT_LE(p.z, area.max().z - 0.75f + 1e-4f);
    };
    GameObject* kept = flow->IngredientPieces[0].get();
    GameObject* lifted = flow->IngredientPieces[1].get();
    ASSERT_TRUE(kept && lifted);
    if (c.type != IngredientType::HotDog) {
      EXPECT_EQ(kept->transform()->position().y, onBoard.y);
    }
    onTheBoardWithinReach(lifted);
    // Two seconds on, it has come to rest on the board.
    Frames(120);
    ASSERT_TRUE(lifted == flow->IngredientPieces[1].get());
    onTheBoardWithinReach(lifted);
    onTheBoardWithinReach(kept);
    engine::Destroy(Template());
    Frames(1);
  }
}

// A whole piece knocked away while smashing (a shard of a broken pepper can throw its neighbour
// over the board's edge or across it) lies out of the blades' reach for good: it is put back on
// the board at the edge of the reach, at rest. A broken piece has nothing left to smash and stays
// where it went; a piece just past the reach is still under the blades' width and stays too.
TEST_F(RegularFlowTest, AWholePieceKnockedOutOfReachWhileSmashingIsPutBack) {
  struct Case {
    const char* name;
    Vec3 knockedTo, velocity;
    Vec3 back;  // x and z it comes back to (y: on the board)
  };
  const Case cases[] = {
      {"off the far side", {11.7f, -17, 0.14f}, {3.5f, -12, 0.3f}, {0.6f, 0, 0.14f}},
      {"across the board toward the cup", {-0.29f, -1.4f, 2.01f}, {0, 0, 0.5f}, {-0.29f, 0, 1.25f}},
      {"just past the reach", {0.8f, -1.4f, 0.2f}, {0, 0, 0}, {0.8f, 0, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IngredientLevelManager* flow = PouredFrom(IngredientType::HotPepper, {{-0.6f, -1.4f, 0.3f}, {0.4f, -1.4f, -0.3f}});
    ASSERT_EQ(flow->IngredientPieces.size(), 2u);
    flow->hasStarted = true;
    flow->currentLevelState = LevelStates::SMASHING;
    GameObject* broken = flow->IngredientPieces[0].get();
    GameObject* whole = flow->IngredientPieces[1].get();
    broken->GetComponentInChildren<ChocolateSmash>()->finished = true;
    broken->transform()->SetPosition({-9, -20, 0});
    whole->transform()->SetPosition(c.knockedTo);
    whole->GetComponent<engine::Rigidbody>()->SetVelocity(c.velocity);
    Frames(2);
    const float board = flow->boundry->bounds().min().y;
    const Vec3 p = whole->transform()->position();
    EXPECT_GT(p.y, board - 0.1f);
    EXPECT_LT(p.y, board + 0.5f);
    EXPECT_NEAR(p.x, c.back.x, 0.05f);
    EXPECT_NEAR(p.z, c.back.z, 0.05f);
    EXPECT_LT(glm::length(whole->GetComponent<engine::Rigidbody>()->velocity()), 1.0f);
    EXPECT_LT(broken->transform()->position().y, -20 + 1e-3f) << "the broken piece is left alone";
    // Once the smashing is over, nothing is brought back.
    flow->currentLevelState = LevelStates::PILING;
    whole->transform()->SetPosition({0, -30, 0});
    Frames(2);
    EXPECT_LT(whole->transform()->position().y, -30 + 1e-3f);
    flow->currentLevelState = LevelStates::SMASHING;
    flow->CompleteSmashingStage();
    engine::Destroy(Template());
    Frames(1);
  }
}

// The level lays its pieces where the rig can bring a blade's middle over them: the rig stands
// within its own reach, and its blades stand to either side of it. A point between the blades is
// reached by moving the rig; one past the area's side comes to the nearest blade's limit.
TEST_F(RegularFlowTest, PiecesAreLaidWhereTheRigCanBringABlade) {
  IngredientLevelManager* flow = Load(IngredientType::Cookie);
  game::SpatulaManager* rig = flow->SpatulaManager.get();
  ASSERT_TRUE(rig && rig->spatulas.size() == 2 && flow->boundry);
  const engine::Bounds area = flow->boundry->bounds();
  const BoardPlacement board(flow->boundry.get());
  const Vec3 rigAt = rig->transform()->position();
  const float lead = rig->spatulas[0]->transform()->position().x - rigAt.x;
  const Vec3 points[] = {{-9, 0, -9}, {9, 0, 9}, {9, 0, -9}, {0, 0, 0}, {0.3f, 0, 1.1f}, {-9, 0, 0.4f}, {0, 0, 9}};
  for (const Vec3& p : points) {
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.z);
    float best = 1e9f;
    Vec3 nearest(0);
    for (const auto& blade : rig->spatulas) {
      const Vec3 offset = blade->transform()->position() - rigAt;
      const Vec3 at = SpatulaSmashing::WithinReach(area, lead, p - offset) + offset;
      const float d = glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(p.x, p.z));
      if (d < best) {
        best = d;
        nearest = at;
      }
    }
    const Vec3 placed = board.WithinReach(p);
    EXPECT_NEAR(placed.x, nearest.x, 1e-4f);
    EXPECT_NEAR(placed.z, nearest.z, 1e-4f);
  }
}

// Every shaped cut spawns its own cutter; a type with none (None) cuts with the grid, with a line
// in the log.
TEST_F(RegularFlowTest, EachCutTypeSpawnsItsOwnCutter) {
  const struct {
    CutType type;
    const char* cutter;
  } cases[] = {{CutType::Grid, "GridCut"},           {CutType::Star, "StarCut"},   {CutType::Poop, "PoopCut"},
               {CutType::Flower, "FlowerCut"},       {CutType::Heart, "HeartCut"}, {CutType::Diamond, "DiamondCut"},
               {CutType::FidgetPop, "FidgetPopCut"}, {CutType::None, "GridCut"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cutter);
    IngredientLevelManager* flow = Load(IngredientType::Cookie);
    engine::LogCapture log;
    flow->StartCuttingStage(static_cast<int>(c.type));
    ASSERT_TRUE(flow->currentCutter);
    EXPECT_EQ(flow->currentCutter->gameObject()->name, c.cutter);
    EXPECT_EQ(log.Count("has no cutter"), c.type == CutType::None ? 1 : 0);
    EXPECT_EQ(StepNumber("miniLevelStarted", "regular_cut"), flow->step);
    engine::Destroy(Template());
    Frames(1);
    engine::services::Analytics::ResetForTests();
  }
}

}  // namespace
}  // namespace game::testing
