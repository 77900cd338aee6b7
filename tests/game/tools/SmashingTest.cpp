// Smashing: a soft piece counts the blows of a kinematic spatula through its contacts, moves
// through its targets, throws its pieces and becomes a heap; the smashing behaviour keeps the
// rig inside the boundary and plays the cracking sound only for the crunchy ingredients.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/core/InputManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/MeshMorphing.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/SpatulaSmashing.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class SmashingTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    level = GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
    level->SmashedJellyPieces = GameObject::Create("SmashedJellyPieces");
    level->FinalSmashedJellies = GameObject::Create("FinalSmashedJellies");
    piece = engine::Instantiate(engine::Prefabs::Load("Tools/SoftPiece"), Vec3(0), engine::QuatIdentity)
                ->GetComponent<MeshMorphing>();
    // Blows far apart in time throw nothing unless a test asks.
    piece->PiecesSpawnTime = 100;
    spatula = Blade("Spatula");
    other = Blade("Untagged");
    Frames(2);
  }

  // A kinematic blade above the piece, tagged as given.
  GameObject* Blade(const std::string& tag) {
    GameObject* go = GameObject::Create(tag + " blade");
    go->tag = tag;
    go->transform()->SetPosition({0, kUp, 0});
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({0.5f, 0.3f, 0.5f});
    box->SetCenter({0, 0.12f, 0});
    return go;
  }
  // Down onto the piece for `frames`, then back up for as long.
  void Blow(GameObject* blade, int frames = 20) {
    blade->transform()->SetPosition({0, 0.2f, 0});
    Frames(frames);
    blade->transform()->SetPosition({0, kUp, 0});
    Frames(frames);
  }
  // Weight one PlaySequence adds: a physics step of 0.02 s times the rate.
  float Push() const { return 0.02f * piece->UpdateLerpRate; }
  // The puddle's colour blend one contact step adds: a third of the step.
  static float ColourStep() { return 0.02f / 3; }

  static constexpr float kUp = 1.2f;
  IngredientLevelManager* level = nullptr;
  MeshMorphing* piece = nullptr;
  GameObject* spatula = nullptr;
  GameObject* other = nullptr;
};

TEST_F(SmashingTest, EachBlowCountsTwiceThenNothingUntilTheSpatulaParts) {
  ASSERT_EQ(piece->m_MorphSequences.size(), 1u);
  ASSERT_EQ(piece->m_MorphSequences[0].m_MorphTargets.size(), 2u);
  // Held down a long time: the contact's begin and its first persisting step, no more.
  spatula->transform()->SetPosition({0, 0.2f, 0});
  Frames(60);
  EXPECT_TRUE(piece->hit);
  EXPECT_NEAR(piece->CurrentWeight, 2 * Push(), 1e-5f);
  EXPECT_NEAR(level->liquidTime, ColourStep(), 1e-6f);
  // Parting ends the press, so the next blow counts again.
  spatula->transform()->SetPosition({0, kUp, 0});
  Frames(20);
  EXPECT_FALSE(piece->hit);
  Blow(spatula);
  EXPECT_NEAR(piece->CurrentWeight, 4 * Push(), 1e-5f);
  // A collider of another tag does nothing.
  Blow(other);
  EXPECT_NEAR(piece->CurrentWeight, 4 * Push(), 1e-5f);
  EXPECT_NEAR(level->liquidTime, 2 * ColourStep(), 1e-6f);
}

// Every new contact makes the shown mesh anew: it carries the weights reached, so no frame of a
// blow shows the piece springing back toward its unsmashed shape; it only ever flattens.
TEST_F(SmashingTest, NoFrameOfABlowShowsTheUnsmashedShape) {
  auto* filter = piece->GetComponent<engine::MeshFilter>();
  const float whole = filter->sharedMesh()->bounds.size().y;
  float flattest = whole;
  for (int blow = 0; blow < 4; ++blow)
    for (float y : {0.2f, kUp}) {
      spatula->transform()->SetPosition({0, y, 0});
      for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        const float height = filter->sharedMesh()->bounds.size().y;
        EXPECT_LE(height, flattest + 1e-5f) << "blow " << blow << ", frame " << frame;
        flattest = std::min(flattest, height);
      }
    }
  EXPECT_LT(flattest, 0.9f * whole) << "the blows flattened it";
}

TEST_F(SmashingTest, BlowsRunThroughTheTargetsAndTheHeapWaitsForTheFifthPiece) {
  // With Push() = 0.32 a target passes 1 after four pushes (two blows); the next push moves on.
  // Blows 1-2 fill target 0, blow 3 moves on and pushes target 1 once, blow 4 twice more.
  struct Blows {
    int pieces;  // thrown before the finishing blow
    bool finishes;
  };
  const Blows cases[] = {{0, false}, {4, false}, {5, true}};
  for (const Blows& c : cases) {
    SCOPED_TRACE(c.pieces);
    TearDown();
    SetUp();
    for (int i = 0; i < 4; ++i) Blow(spatula);  // target 0 past 1, target 1 begun
    EXPECT_EQ(piece->CurrentMorphTarget, 1);
    EXPECT_NEAR(piece->currentProgress, (1 + 3 * Push()) / 2, 1e-5f);
    for (int i = 0; i < 2; ++i) Blow(spatula);  // target 1 past 1, then the move past the last
    EXPECT_EQ(piece->CurrentMorphTarget, 2);
    EXPECT_FLOAT_EQ(piece->currentProgress, 1);
    for (int i = 0; i < c.pieces; ++i) piece->Pieces.emplace_back(GameObject::Create("Thrown"));
    Blow(spatula);
    EXPECT_EQ(piece->finished, c.finishes);
    EXPECT_EQ(piece->GetComponent<engine::Renderer>()->enabled(), !c.finishes);
    EXPECT_EQ(piece->GetComponent<engine::MeshCollider>()->enabled(), !c.finishes);
    EXPECT_EQ(level->FinalSmashedJellies->transform()->childCount(), c.finishes ? 1 : 0);
    if (!c.finishes) continue;
    // No blow counts once finished; five more pieces come out, then half of all go back.
    float weight = piece->CurrentWeight;
    Blow(spatula);
    EXPECT_EQ(piece->CurrentWeight, weight);
    Frames(60);
    EXPECT_EQ(piece->AfterFinishPiecesCount, 5);
    EXPECT_EQ(piece->Pieces.size(), 5u);
  }
}

TEST_F(SmashingTest, ProgressIsTheWeightPlusTheTargetsPassedOverTheirNumber) {
  struct Case {
    int targets;
    int plays;
    float progress;
  };
  // 0.25 a play: four plays pass a target's 1, the fifth moves to the next.
  const Case cases[] = {{1, 1, 0.25f}, {1, 4, 1}, {2, 4, 0.5f}, {2, 6, 0.625f}, {4, 6, 0.0625f + 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.targets) + " targets, " + std::to_string(c.plays) + " plays");
    engine::BuildScope build;
    GameObject* go = GameObject::Create("Piece");
    auto base = engine::Shapes::Box(Vec3(0.2f));
    go->AddComponent<engine::MeshFilter>(base);
    auto* m = go->AddComponent<MeshMorphing>();
    m->m_MeshBase = base;
    MeshMorphing::MorphSequence s;
    s.baseMesh = base;
    for (int k = 0; k < c.targets; ++k) s.m_MorphTargets.push_back({engine::Shapes::Box(Vec3(0.3f)), {}, 0});
    m->m_MorphSequences.push_back(s);
    m->UpdateLerpRate = 0.25f / engine::Time::deltaTime();
    for (int i = 0; i < c.plays; ++i) m->PlaySequence(Vec3(0));
    EXPECT_NEAR(m->currentProgress, c.progress, 1e-5f);
  }
}

TEST_F(SmashingTest, ATargetOfFewerVerticesIsLeftOutOfTheMorph) {
  engine::LogCapture log;
  engine::BuildScope* build = new engine::BuildScope;
  GameObject* go = GameObject::Create("Piece");
  auto base = engine::Shapes::Box(Vec3(0.2f));
  auto shorter = engine::Shapes::Box(Vec3(0.4f));
  shorter->vertices.resize(5);
  auto full = engine::Shapes::Box(Vec3(0.4f));
  go->AddComponent<engine::MeshFilter>(base);
  auto* m = go->AddComponent<MeshMorphing>();
  m->m_MeshBase = base;
  m->m_MorphSequences.push_back({base, {{full, {}, 0}, {shorter, {}, 0}}});
  m->UpdateLerpRate = 30;
  delete build;
  Frames(1);
  m->hit = true;
  m->m_MorphSequences[0].m_MorphTargets[0].Weight = 0.5f;
  m->m_MorphSequences[0].m_MorphTargets[1].Weight = 1;
  Frames(1);
  ASSERT_EQ(m->m_MorphSequences[0].m_MorphTargets[1].DifVertices.size(), 5u);
  // Only the full target moved the vertices, half way.
  const auto& shown = go->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices;
  ASSERT_EQ(shown.size(), base->vertices.size());
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(glm::length(shown[i] - base->vertices[i] * 1.5f), 0, 1e-5f);
  EXPECT_EQ(log.Count("left out"), 1);
}

TEST_F(SmashingTest, TheHeapTakesOnlyTheMaterialsBothListsHave) {
  struct Case {
    IngredientType type;
    size_t records;
    std::vector<engine::Color> expected;  // the heap's materials after the spawn
  };
  const engine::Color white{1, 1, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  const Case cases[] = {
      {IngredientType::Jelly, 1, {red, white}},
      {IngredientType::Jelly, 3, {red, green}},
      {IngredientType::Scoop, 2, {red, green}},
      {IngredientType::Jelly, 0, {white, white}},
  };
  auto heap = engine::Prefabs::Register("Test/Heap", [] {
    GameObject* go = GameObject::Create("Heap");
    go->AddComponent<engine::MeshFilter>(engine::Shapes::Box(Vec3(0.2f)));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
        {std::make_shared<engine::Material>("Lit"), std::make_shared<engine::Material>("Lit")});
    return go;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records");
    level->ingredientType = c.type;
    std::vector<LiquidMaterial> all{{red, nullptr}, {green, nullptr}, {blue, nullptr}};
    level->smashedJellyMaterialProperties.assign(all.begin(), all.begin() + static_cast<long>(c.records));
    piece->MainSmashedPrefab = heap;
    piece->PieceCube = nullptr;
    piece->smashedPrefabHeight = 0.05f;
    piece->CurrentMorphTarget = 2;
    piece->finished = false;
    piece->transform()->SetPosition({0.3f, 0.7f, -0.2f});
    piece->PlaySequence(Vec3(0));
    ASSERT_TRUE(piece->finished);
    engine::Transform* spawned =
        level->FinalSmashedJellies->transform()->GetChild(level->FinalSmashedJellies->transform()->childCount() - 1);
    EXPECT_EQ(spawned->position(), Vec3(0.3f, 0.05f, -0.2f));
    auto materials = spawned->GetComponent<engine::Renderer>()->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(materials[i]->color(), c.expected[i]) << "material " << i;
  }
}

// The smashing behaviour on the content's rig.
class RigSmashingTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("Managers/SoundManager"));
    input = CameraAndInput({4.2f, 3, 0}, Vec3(0, 0.2f, 0));
    input->isRotated = true;
    level = LevelWithWorkArea();
    rig = engine::Instantiate(engine::Prefabs::Load("Tools/SpatulaRig"))->GetComponent<SpatulaManager>();
    smashing = rig->GetComponent<SpatulaSmashing>();
    Frames(1);
  }
  InputManager* input = nullptr;
  IngredientLevelManager* level = nullptr;
  SpatulaManager* rig = nullptr;
  SpatulaSmashing* smashing = nullptr;
};

TEST_F(RigSmashingTest, TouchesInTheFirstSecondAreIgnoredAndTheRigStaysInsideTheBox) {
  smashing->SetEnabled(true);
  Frames(1);
  Down(270, 480);
  Up(270, 480);
  EXPECT_FALSE(smashing->smashingStarted);
  Frames(60);
  ASSERT_TRUE(smashing->inputEnabled);
  Down(270, 480);
  EXPECT_TRUE(smashing->isSmashing);
  // Far up and right on the screen: past the box on both axes.
  for (int i = 1; i <= 20; ++i) Move(270 + 12.5f * i, 480 + 23.5f * i);
  Vec3 at = rig->transform()->position();
  engine::Bounds b = level->boundry->bounds();
  EXPECT_NEAR(at.z, b.max().z - 1.25f, 1e-4f);
  EXPECT_NEAR(at.x, b.min().x + smashing->boundsOffset, 1e-4f);
  for (int i = 1; i <= 20; ++i) Move(520 - 25.0f * i, 950 - 47.0f * i);
  at = rig->transform()->position();
  EXPECT_NEAR(at.z, b.min().z + 1.25f, 1e-4f);
  EXPECT_NEAR(at.x, b.max().x + smashing->boundsOffset - 1, 1e-4f);
  Up(0, 0);
  EXPECT_FALSE(smashing->isSmashing);
}

TEST_F(RigSmashingTest, OnlyCrunchyIngredientsCrack) {
  const std::pair<IngredientType, bool> cases[] = {{IngredientType::Cookie, true},    {IngredientType::Doritos, true},
                                                   {IngredientType::Chocolate, true}, {IngredientType::Jelly, false},
                                                   {IngredientType::MNM, false},      {IngredientType::Scoop, false}};
  for (auto [type, cracks] : cases) {
    SCOPED_TRACE(static_cast<int>(type));
    level->ingredientType = type;
    smashing->StartSmashing();
    EXPECT_TRUE(smashing->smashingSound.isPlaying());
    EXPECT_EQ(smashing->crackingSound.isPlaying(), cracks);
    smashing->StopSmashing();
    EXPECT_FALSE(smashing->smashingSound.isPlaying());
    smashing->CompleteSmashing();
    EXPECT_FALSE(smashing->smashingSound.exists());
    EXPECT_FALSE(smashing->crackingSound.exists());
  }
}

}  // namespace
}  // namespace game::testing
