// The cut road and the roll road on the real templates, played with the finger from the cut to the
// hand-over: every scraped piece ends in the cup, the rolls stay rolled in it, no tool of a
// finished stage is left showing, and a finger held from before a pass starts it.
#include <algorithm>
#include <string>
#include <vector>

#include "RegularFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/store/Random.h"
#include "game/core/HandController.h"
#include "game/levels/regular/JellyCubeRb.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/PaperCup.h"
#include "game/tools/ShapeCutter.h"
#include "game/tools/SpatulaManager.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr engine::Vec2 kMiddle{270, 480};

std::string CutTypeName(CutType cut) {
  return std::string(EnumNames<CutType>::names[static_cast<size_t>(cut)]);
}

class ScrapeCupTest : public RegularFixture {
 protected:
  PaperCup* Cup() const { return level->PaperCups->GetComponentInChildren<PaperCup>(true); }
  SpatulaManager* Rig() const { return level->SpatulaManager.get(); }
  bool Scraping() const { return Rig()->state == SpatulaState::SPATULA_SCRAP; }

  // The jelly level at its cut-type choice, with the cut of `cut` taken.
  void Cut(CutType cut) {
    level = Load(IngredientType::Jelly);
    ASSERT_TRUE(level);
    level->currentLevelState = LevelStates::CUTTING;
    level->hasStarted = true;
    level->StartCuttingStage(static_cast<int>(cut));
    if (cut == CutType::Roll) return;
    ASSERT_TRUE(StepUntil([&] { return input->IsSwiping; }, 120));
    Down(270, 700);
    Move(270, 500);
    Move(270, 300);
    Up(270, 300);
  }
  // Each pass held from the spatulas' arrival at its start to its end.
  void ScrapeThreePasses() {
    ASSERT_TRUE(StepUntil([&] { return level->currentLevelState == LevelStates::SCRAPPING; }, 600));
    for (int pass = 0; pass < 3; ++pass) {
      ASSERT_TRUE(StepUntil([&] { return Rig()->updateProgress; }, 600)) << "pass " << pass;
      Down(kMiddle.x, kMiddle.y);
      ASSERT_TRUE(StepUntil([&] { return Rig()->ScrappingStageIndex != pass; }, 600)) << "pass " << pass;
      Up(kMiddle.x, kMiddle.y);
    }
  }
  // Each pair of rolls dragged up until it has gone to the cup.
  void RollThreePairs() {
    auto* rolling = Template()->GetComponentInChildren<JellyRolling>(true);
    ASSERT_TRUE(rolling);
    for (int pair = 0; pair < 3; ++pair) {
      ASSERT_TRUE(StepUntil([&] { return rolling->canRoll; }, 300)) << "pair " << pair;
      Down(270, 300);
      Move(270, 600);
      ASSERT_TRUE(StepUntil([&] { return !rolling->canRoll; }, 600)) << "pair " << pair;
      Up(270, 600);
    }
  }
  // The counter shot, a second after the cup has been checked and handed over.
  void ToTheHandOver() {
    ASSERT_TRUE(StepUntil([&] { return Camera() == 0; }, 900));
    Frames(150);
  }

  // Whether a world point lies inside the cup: within its inner box and its round wall.
  bool InTheCup(const Vec3& p) const {
    PaperCup* cup = Cup();
    const engine::Bounds model = cup->transform()->GetChild(0)->GetComponentInChildren<engine::Renderer>()->bounds();
    const Vec3 axis = cup->transform()->position();
    const float rim = (model.max().x - model.min().x) / 2;
    return cup->boundry->bounds().Contains(p) && glm::length(glm::vec2(p.x - axis.x, p.z - axis.z)) <= rim;
  }

  // Renderers shown under the object, by their names; the player's hands are not a tool.
  static std::vector<std::string> Shown(GameObject* root) {
    std::vector<std::string> out;
    if (!root) return out;
    HandController* hands = HandController::Instance();
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>()) {
      bool hand = false;
      for (int i = 0; hands && i < 2; ++i) hand = hand || (hands->Hand(i) && r->transform()->IsChildOf(hands->Hand(i)));
      if (r->enabled() && !hand) out.push_back(r->gameObject()->name);
    }
    return out;
  }

  IngredientLevelManager* level = nullptr;
};

struct ScrapeRow {
  CutType cut;
  int seed;  // of the cut's jumps and the landings
};

class ScrapeRowTest : public ScrapeCupTest, public ::testing::WithParamInterface<ScrapeRow> {};

// Every piece the cut made is shown at the hand-over, in the cup and parented to it: the pushed
// ones that reach the end of the run and those still on the board when scraping ends go in too,
// and none goes through the cup's floor or wall.
TEST_P(ScrapeRowTest, EveryScrapedPieceEndsInTheCup) {
  engine::Random::InitState(GetParam().seed);
  Cut(GetParam().cut);
  std::vector<engine::Ref<JellyCubeRb>> pieces;
  ASSERT_NO_FATAL_FAILURE(ScrapeThreePasses());
  pieces = level->jellyCubes;
  ASSERT_GE(pieces.size(), 7u);
  ASSERT_NO_FATAL_FAILURE(ToTheHandOver());
  for (const auto& piece : pieces) {
    ASSERT_TRUE(piece);
    const Vec3 p = piece->transform()->position();
    SCOPED_TRACE(piece->gameObject()->name + " at " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                 std::to_string(p.z));
    EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
    EXPECT_EQ(piece->transform()->parent(), Cup()->transform());
    EXPECT_TRUE(InTheCup(p));
  }
}

const ScrapeRow kScrapeRows[] = {
    {CutType::Grid, 1}, {CutType::Grid, 3}, {CutType::Star, 2}, {CutType::Poop, 1}, {CutType::Flower, 3},
};

INSTANTIATE_TEST_SUITE_P(Cuts, ScrapeRowTest, ::testing::ValuesIn(kScrapeRows),
                         [](const ::testing::TestParamInfo<ScrapeRow>& info) {
                           return CutTypeName(info.param.cut) + "Seed" + std::to_string(info.param.seed);
                         });

// A long piece that comes to rest across the rim, or one that slid off the heap and lies beside the
// cup, is laid back on top of the heap and kept there: at the hand-over the whole of each lies
// within the cup's inside and is not hidden.
TEST_F(ScrapeCupTest, APieceThatEndsAcrossTheRimOrBesideTheCupIsLaidBackIn) {
  engine::Random::InitState(1);
  Cut(CutType::Diamond);
  ASSERT_TRUE(StepUntil([&] { return level->currentLevelState == LevelStates::SCRAPPING; }, 600));
  PaperCup* cup = Cup();
  // The first two pieces to land, each moved while it is still falling into the heap.
  std::vector<JellyCubeRb*> moved;
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_TRUE(StepUntil([&] { return Rig()->updateProgress; }, 600)) << "pass " << pass;
    Down(kMiddle.x, kMiddle.y);
    ASSERT_TRUE(StepUntil(
        [&] {
          for (const auto& cube : level->jellyCubes)
            if (moved.size() < 2 && cube && cube->transform()->parent() == cup->transform() && !cube->settled() &&
                std::find(moved.begin(), moved.end(), cube.get()) == moved.end()) {
              const Vec3 axis = cup->transform()->position();
              // The drop box hangs a little over the rim.
              const float rim = cup->cubeDropPoint->GetComponent<engine::Collider>()->bounds().min().y - 0.12f;
              // Flat across the rim, half of it out; or on the counter beside the cup.
              cube->transform()->SetRotation(engine::QuatIdentity);
              cube->transform()->SetPosition(moved.empty() ? axis + Vec3(0.62f, rim, 0) : axis + Vec3(1.4f, 0.05f, 0));
              cube->rb->SetVelocity(Vec3(0));
              cube->rb->SetAngularVelocity(Vec3(0));
              moved.push_back(cube.get());
            }
          return Rig()->ScrappingStageIndex != pass;
        },
        600))
        << "pass " << pass;
    Up(kMiddle.x, kMiddle.y);
  }
  ASSERT_EQ(moved.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(ToTheHandOver());
  const engine::Bounds inside = cup->boundry->bounds();
  for (JellyCubeRb* cube : moved) {
    const engine::Bounds b = cube->GetComponent<engine::Renderer>()->bounds();
    SCOPED_TRACE(cube->gameObject()->name + " spans x " + std::to_string(b.min().x) + ".." + std::to_string(b.max().x) +
                 ", y " + std::to_string(b.min().y) + ".." + std::to_string(b.max().y) + ", z " +
                 std::to_string(b.min().z) + ".." + std::to_string(b.max().z));
    EXPECT_TRUE(cube->gameObject()->activeInHierarchy());
    EXPECT_EQ(cube->transform()->parent(), cup->transform());
    EXPECT_GE(b.min().x, inside.min().x);
    EXPECT_LE(b.max().x, inside.max().x);
    EXPECT_GE(b.min().z, inside.min().z);
    EXPECT_LE(b.max().z, inside.max().z);
    EXPECT_GE(b.min().y, inside.min().y);
  }
}

// A roll is rolled up when its bones lie within a roll's width of one another.
bool Rolled(engine::Animator* roll, float* extent) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (const auto& bone : roll->GetComponent<engine::SkinnedMeshRenderer>()->bones) {
    lo = glm::min(lo, bone->position());
    hi = glm::max(hi, bone->position());
  }
  const Vec3 size = hi - lo;
  *extent = std::max(size.x, std::max(size.y, size.z));
  return *extent < 0.4f;
}

// The rolls lie rolled in the cup at the hand-over, and stay rolled when the cup is hidden and
// shown again on its way to the customer.
TEST_F(ScrapeCupTest, TheRollsStayRolledInTheCup) {
  Cut(CutType::Roll);
  auto* rolling = Template()->GetComponentInChildren<JellyRolling>(true);
  ASSERT_NO_FATAL_FAILURE(RollThreePairs());
  ASSERT_NO_FATAL_FAILURE(ToTheHandOver());
  for (const char* when : {"at the hand-over", "shown again"}) {
    SCOPED_TRACE(when);
    for (const auto& roll : rolling->rolls) {
      ASSERT_TRUE(roll);
      float extent = 0;
      EXPECT_TRUE(Rolled(roll.get(), &extent)) << roll->gameObject()->name << " spans " << extent;
      EXPECT_EQ(roll->transform()->parent(), Cup()->transform());
      EXPECT_TRUE(InTheCup(roll->transform()->position())) << roll->gameObject()->name;
    }
    level->PaperCups->SetActive(false);
    Frames(1);
    level->PaperCups->SetActive(true);
    Frames(2);
  }
}

// At the hand-over nothing of the spatulas, the cutter or the roll rig is shown, wherever the
// camera looks.
TEST_F(ScrapeCupTest, NoToolOfAFinishedStageIsShownAtTheHandOver) {
  for (CutType cut : {CutType::Grid, CutType::Roll}) {
    SCOPED_TRACE(CutTypeName(cut));
    Cut(cut);
    if (cut == CutType::Roll)
      ASSERT_NO_FATAL_FAILURE(RollThreePairs());
    else
      ASSERT_NO_FATAL_FAILURE(ScrapeThreePasses());
    ASSERT_NO_FATAL_FAILURE(ToTheHandOver());
    EXPECT_EQ(Shown(Rig()->gameObject()), std::vector<std::string>{});
    if (level->currentCutter) { EXPECT_EQ(Shown(level->currentCutter->JellyCutter.get()), std::vector<std::string>{}); }
    if (auto* rolling = Template()->GetComponentInChildren<JellyRolling>(true)) {
      std::vector<std::string> left = Shown(rolling->gameObject());
      EXPECT_EQ(left, std::vector<std::string>{}) << "the rolls are in the cup";
    }
    engine::Destroy(Template());
    Frames(2);
  }
}

// A finger that is already down when a pass is ready starts it without a lift: pressed before
// the scraping stage, while the spatulas slide in, or held on from the end of the last pass.
TEST_F(ScrapeCupTest, AFingerHeldFromBeforeAPassStartsIt) {
  enum class From { BeforeTheStage, WhileTheSpatulasComeIn, TheLastPass };
  for (From from : {From::BeforeTheStage, From::WhileTheSpatulasComeIn, From::TheLastPass}) {
    SCOPED_TRACE(static_cast<int>(from));
    Cut(CutType::Grid);
    if (from == From::BeforeTheStage) {
      ASSERT_TRUE(StepUntil([&] { return !input->IsSwiping; }, 120)) << "the cut taken";
      Down(kMiddle.x, kMiddle.y);
    }
    ASSERT_TRUE(StepUntil([&] { return level->currentLevelState == LevelStates::SCRAPPING; }, 600));
    if (from == From::WhileTheSpatulasComeIn) Down(kMiddle.x, kMiddle.y);
    int pass = 0;
    if (from == From::TheLastPass) {
      ASSERT_TRUE(StepUntil([&] { return Rig()->updateProgress; }, 600));
      Down(kMiddle.x, kMiddle.y);
      ASSERT_TRUE(StepUntil([&] { return Rig()->ScrappingStageIndex == 1; }, 600));
      pass = 1;
    }
    ASSERT_FALSE(Rig()->updateProgress && Rig()->spatulas[0]->isScraping) << "pressed before the pass was ready";
    // Held, never lifted: the pass runs to its end.
    EXPECT_TRUE(StepUntil([&] { return Rig()->ScrappingStageIndex > pass; }, 300));
    EXPECT_GT(ui->progressBar->fill(), 0.33f * static_cast<float>(pass));
    Up(kMiddle.x, kMiddle.y);
    engine::Destroy(Template());
    Frames(2);
  }
}

}  // namespace
}  // namespace game::testing
