// The morpher components on the content's surfaces, driven by real touches through InputManager
// while the test moves the tool's probe: strokes finish the spread, the first hit only starts
// manipulating, one after-touch flow per miss, release, and the pile's polling.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ToolFixture.h"
#include "content/tools/Surfaces.h"
#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/UI.h"
#include "game/core/InputManager.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/ShapesMorphers.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class MorpherTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    CameraAndInput({3.2f, 4.2f, 0}, Vec3(0));
    level = GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
    // A spatula's blade with its probe above it, moved by the test instead of by a finger.
    tool = GameObject::Create("Tool");
    tool->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.06f, 0.55f});
    GameObject* p = GameObject::Create("Probe", tool->transform());
    p->transform()->SetLocalPosition({0, 0.15f, 0});
    probe = p->AddComponent<SpatulaBoxCast>();
    probe->layerMask = 1 << content::tools::kMorphSurfaceLayer;
    ToolAt(kOff);
    // The flow shows the spread's reports on the stage bar while it spreads.
    ui = GameObject::Create("UIController")->AddComponent<UIController>();
    ui->progressBar =
        engine::Instantiate(engine::Prefabs::Load("UI/ProgressBar"), engine::UI::NewCanvas("Canvas")->transform())
            ->GetComponent<ProgressBar>();
    Frames(1);
    level->currentLevelState = LevelStates::SPREADING;
  }
  // The last fraction the level flow was told.
  float Reported() const { return ui->progressBar->fill(); }

  void ToolAt(const Vec3& at) { tool->transform()->SetPosition(at); }
  SpreadShapesMorpher* BuildSpread() {
    GameObject* go = content::tools::BuildSpread(nullptr, {1, 0, 0, 1}, probe);
    go->SetActive(true);
    Frames(1);
    return go->GetComponent<SpreadShapesMorpher>();
  }

  static constexpr Vec3 kOff{6, 0.45f, 0};  // over nothing
  IngredientLevelManager* level = nullptr;
  UIController* ui = nullptr;
  GameObject* tool = nullptr;
  SpatulaBoxCast* probe = nullptr;
};

TEST_F(MorpherTest, StrokesOverTheHeapFlattenItIntoTheSheetAndReportTheProgress) {
  SpreadShapesMorpher* spread = BuildSpread();
  const auto end = spread->endMesh->vertices;
  engine::RaycastHit before;
  ToolAt({0, 0.45f, 0});
  ASSERT_TRUE(probe->Raycast(before));
  Down(270, 480);
  float last = 0;
  int frame = 0, reachedAt = -1;
  bool monotonic = true;
  // The blade sweeps back and forth across the heap, nearer and further, as a player's strokes do.
  for (; frame < 3000 && spread->Fraction() < 1; ++frame) {
    float t = frame / 60.0f;
    ToolAt({1.1f * std::sin(t * 2.3f), 0.45f, 1.2f * std::sin(t * 5.1f)});
    Move(270 + (frame % 2), 480);
    monotonic = monotonic && Reported() >= last;
    last = Reported();
    if (reachedAt < 0 && last >= 0.95f) reachedAt = frame;
  }
  Up(270, 480);
  EXPECT_TRUE(monotonic);
  ASSERT_GE(reachedAt, 0);
  // A few seconds of strokes reach the level flow's mark of 95 %.
  EXPECT_LT(reachedAt, 10 * 60);
  EXPECT_GT(reachedAt, 2 * 60);
  EXPECT_NEAR(spread->Fraction(), 1, 1e-6f);
  EXPECT_FLOAT_EQ(Reported(), spread->Fraction());
  auto* mesh = spread->GetComponent<engine::MeshFilter>()->sharedMesh().get();
  ASSERT_EQ(mesh->vertices.size(), end.size());
  float worst = 0;
  for (size_t i = 0; i < end.size(); ++i) worst = std::max(worst, glm::length(mesh->vertices[i] - end[i]));
  EXPECT_LT(worst, 1e-5f);
  // The collider took every step: the probe now finds the low sheet where the heap stood.
  EXPECT_EQ(spread->GetComponent<engine::MeshCollider>()->sharedMesh().get(), mesh);
  engine::RaycastHit after;
  ToolAt({0, 0.45f, 0});
  ASSERT_TRUE(probe->Raycast(after));
  EXPECT_LT(after.point.y, before.point.y - 0.2f);
}

TEST_F(MorpherTest, ATapThatMissesThenAHoldThatHitsOnlyStartsManipulating) {
  SpreadShapesMorpher* spread = BuildSpread();
  Down(270, 480);  // the tap casts while the tool is off the heap
  EXPECT_FALSE(spread->_manipulating);
  ToolAt({0.2f, 0.45f, 0});
  Move(271, 480);  // first hold over the heap: manipulating, no deformation yet
  EXPECT_TRUE(spread->_manipulating);
  EXPECT_EQ(spread->Fraction(), 0);
  EXPECT_EQ(Reported(), 0);
  Move(272, 480);
  EXPECT_GT(spread->Fraction(), 0);
  EXPECT_FLOAT_EQ(Reported(), spread->Fraction());
  EXPECT_NE(spread->_lastHitPos, Vec3(0));
}

TEST_F(MorpherTest, LeavingTheSurfaceStartsOneFlowThatEndsOnItsOwnAndReleaseForgetsIt) {
  SpreadShapesMorpher* spread = BuildSpread();
  ToolAt({0.2f, 0.45f, 0});
  Down(270, 480);
  Move(271, 480);
  Move(272, 480);
  float touched = spread->Fraction();
  const float reported = Reported();
  ToolAt(kOff);
  Move(273, 480);
  EXPECT_TRUE(spread->flowRunning());
  // The flow keeps deforming round the last touch while the finger stays down off the surface.
  Frames(5);
  EXPECT_GT(spread->Fraction(), touched);
  EXPECT_EQ(Reported(), reported);  // flows report nothing
  // It ends after its duration and no second one starts while the tool stays off.
  StepUntil([&] { return !spread->flowRunning(); }, 120);
  EXPECT_FALSE(spread->flowRunning());
  float settled = spread->Fraction();
  for (int i = 0; i < 30; ++i) Move(274 + (i % 2), 480);
  EXPECT_FALSE(spread->flowRunning());
  EXPECT_TRUE(spread->afterTouchRemembered());
  EXPECT_EQ(spread->Fraction(), settled);
  // A release forgets it, so the next miss flows again; a release also stops a running flow.
  Up(275, 480);
  EXPECT_FALSE(spread->afterTouchRemembered());
  ToolAt({0.2f, 0.45f, 0});
  Down(270, 480);
  Move(271, 480);
  ToolAt(kOff);
  Move(272, 480);
  EXPECT_TRUE(spread->flowRunning());
  Up(272, 480);
  EXPECT_FALSE(spread->flowRunning());
}

TEST_F(MorpherTest, TheSpreadListensUntilDisabledAndNotAgain) {
  SpreadShapesMorpher* spread = BuildSpread();
  spread->SetEnabled(false);
  spread->SetEnabled(true);
  ToolAt({0.2f, 0.45f, 0});
  Down(270, 480);
  for (int i = 0; i < 10; ++i) Move(271 + (i % 2), 480);
  EXPECT_EQ(spread->Fraction(), 0);
}

TEST_F(MorpherTest, AWaffleSpreadReportsItsPieceOnlyToAWaffleFlowThatExists) {
  auto build = std::make_unique<engine::BuildScope>();
  GameObject* go = GameObject::Create("Blob");
  go->layer = content::tools::kMorphSurfaceLayer;
  auto pair = content::tools::FlatteningMound(0.3f, 0.13f, 0.42f, 0.02f, 6, 16);
  go->AddComponent<engine::MeshFilter>(pair.mound);
  go->AddComponent<engine::MeshCollider>()->SetSharedMesh(pair.mound);
  auto* blob = go->AddComponent<WaffleSpreadShapesMorpher>();
  blob->startMesh = pair.mound;
  blob->endMesh = pair.flat;
  blob->tool = probe;
  blob->index = 2;
  blob->radius = 0.4f;
  blob->falloffCurve = engine::AnimationCurve::Linear(0, 0.1f, 1, 1);
  blob->strength = 40;
  build.reset();
  Frames(1);
  ToolAt({0, 0.3f, 0});
  Down(270, 480);
  Move(271, 480);
  Move(272, 480);  // no waffle flow: nobody to tell, and no harm
  float alone = blob->Fraction();
  EXPECT_GT(alone, 0);
  auto* waffle = GameObject::Create("WaffleLevel")->AddComponent<WaffleLevelManager>();
  Move(273, 480);
  ASSERT_EQ(waffle->spreadingProgress.size(), 3u);
  EXPECT_FLOAT_EQ(waffle->spreadingProgress[2], blob->Fraction());
  EXPECT_EQ(waffle->spreadingProgress[0], 0);
}

// A pile of one vertex travelling up, so each poll's growth can be counted.
class PileTest : public MorpherTest {
 protected:
  PileShapesMorpher* BuildPile(bool probeHits) {
    GameObject* ground = GameObject::Create("Surface");
    ground->layer = content::tools::kMorphSurfaceLayer;
    ground->AddComponent<engine::BoxCollider>()->SetSize({4, 0.1f, 4});
    ToolAt(probeHits ? Vec3(0, 0.45f, 0) : kOff);
    auto mesh = [](float y) {
      auto m = std::make_shared<engine::Mesh>();
      m->vertices = {{0, y, 0}, {0.1f, y, 0}, {0, y, 0.1f}};
      m->SetTriangles({0, 2, 1});
      return m;
    };
    engine::BuildScope build;
    GameObject* go = GameObject::Create("Pile");
    go->AddComponent<engine::MeshFilter>(mesh(0));
    auto* pile = go->AddComponent<PileShapesMorpher>();
    pile->startMesh = mesh(0);
    pile->endMesh = mesh(1);
    pile->tools = {probe};
    pile->radius = 100;
    pile->falloffCurve = engine::AnimationCurve::Constant(0, 1, 1);
    pile->strength = 10;  // 0.01 per poll
    pile->flowStrength = 0;
    return pile;
  }
};

TEST_F(PileTest, NothingMovesUntilPilingThenOnePollPerIntervalDeforms) {
  PileShapesMorpher* pile = BuildPile(true);
  Frames(61);
  EXPECT_EQ(pile->Fraction(), 0);
  pile->SetPileState(PileState::PILING);
  Frames(60);
  // The timer must exceed 0.085 s: at 60 frames a second that is every sixth frame.
  float y = pile->morph().factors()[0].y;
  EXPECT_NEAR(y, 10 * 0.01f, 1e-5f);
  EXPECT_EQ(pile->lastHitPositions.size(), 1u);
  EXPECT_NEAR(pile->lastHitPositions[0].y, 0.05f, 1e-3f);
  pile->SetPileState(PileState::NOTPILING);
  Frames(30);
  EXPECT_FLOAT_EQ(pile->morph().factors()[0].y, y);
}

TEST_F(PileTest, AProbeThatMissesRestartsTheFlowAtEveryPoll) {
  PileShapesMorpher* pile = BuildPile(false);
  Frames(1);
  pile->flowStrength = 10;
  pile->flowDuration = 0.2f;  // longer than a poll: only a restart brings it back to full
  pile->SetPileState(PileState::PILING);
  // The flow acts at the probe's last hit, the origin: full strength each frame just after a poll.
  std::vector<float> growth;
  float last = 0;
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    float y = pile->morph().factors()[0].y;
    growth.push_back(y - last);
    last = y;
  }
  EXPECT_TRUE(pile->flowRunning());
  float biggest = *std::max_element(growth.begin(), growth.end());
  int restarts = 0;
  for (float g : growth) restarts += g > biggest * 0.99f ? 1 : 0;
  EXPECT_GE(restarts, 3);
}


// The same touches on a clock of 1/fps seconds a frame, at the rates a player may run at: the
// surface spreads as far a simulated second at each.
// What the touches below spread at 60 fps.
constexpr float kStrokesAt60 = 0.645f, kFlowAt60 = 0.121f;

class MorpherAtRate : public MorpherTest, public ::testing::WithParamInterface<int> {
 protected:
  void At(engine::PointerAction a, float x, float y) {
    engine::Input::Feed({a, {x, y}});
    eng->Step(1.0f / static_cast<float>(GetParam()));
  }
  static double Now() { return engine::Time::time(); }
  // The tool sweeps the heap back and forth, never leaving it, by the simulated seconds since the
  // finger came down.
  void Strokes(float seconds) {
    ToolAt({0, 0.45f, 0});
    At(engine::PointerAction::Down, 270, 480);
    const double start = Now();
    for (int i = 0; Now() - start < seconds; ++i) {
      const float t = static_cast<float>(Now() - start);
      ToolAt({0.5f * std::sin(t * 2.3f), 0.45f, 0.5f * std::sin(t * 5.1f)});
      At(engine::PointerAction::Move, 270.0f + static_cast<float>(i % 2), 480);
    }
  }
};

TEST_P(MorpherAtRate, StrokesSpreadAsFarASecond) {
  SpreadShapesMorpher* spread = BuildSpread();
  Strokes(1.5f);
  EXPECT_NEAR(spread->Fraction(), kStrokesAt60, kStrokesAt60 * 0.05f) << GetParam() << " fps";
}

TEST_P(MorpherAtRate, TheAfterTouchFlowSpreadsAsFar) {
  SpreadShapesMorpher* spread = BuildSpread();
  Strokes(0.2f);
  const float touched = spread->Fraction();
  ToolAt(kOff);
  At(engine::PointerAction::Move, 273, 480);
  ASSERT_TRUE(spread->flowRunning());
  for (int i = 0; i < 4 * GetParam() && spread->flowRunning(); ++i) At(engine::PointerAction::Move, 274, 480);
  EXPECT_FALSE(spread->flowRunning());
  // The flow's fade is read once a frame, so a slow rate overshoots a little.
  EXPECT_NEAR(spread->Fraction() - touched, kFlowAt60, kFlowAt60 * 0.25f) << GetParam() << " fps";
}

INSTANTIATE_TEST_SUITE_P(Rates, MorpherAtRate, ::testing::Values(15, 60, 144, 240),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace game::testing
