// The shape cutters, each template in turn: no cut in the first second, one swipe down cuts,
// the pieces under the cells jump with their own impulses under six times the gravity, and the
// pieces go to the level flow after the interstitial; later swipes change nothing.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/ShapeCutter.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

// The highest upward speed a body has at the start of any physics step: the speed its impulse
// gave it, read before gravity takes any of it back.
class RiseMeter : public engine::Component {
 public:
  float fastest = 0;
  void OnPhysicsStep() override {
    if (auto* body = GetComponent<engine::Rigidbody>()) fastest = std::max(fastest, body->velocity().y);
  }
};

class CutterTest : public ToolFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    input = CameraAndInput({3.8f, 5.2f, 0}, Vec3(0));
    GameObject::Create("PhysicsManager")->AddComponent<PhysicsManager>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.25f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({12, 0.5f, 6});
    level = GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
    level->IngredientSpreadComplete = GameObject::Create("Sheet");
    level->pilingMaterialProperties = {{kPileColour, nullptr}};
    UseServices();
    Frames(1);
    gravity = engine::Physics::gravity();
  }
  void SwipeDown() {
    Down(270, 620);
    Move(270, 470);
    Up(270, 450);
  }

  static constexpr engine::Color kPileColour{0.2f, 0.6f, 0.9f, 1};
  InputManager* input = nullptr;
  IngredientLevelManager* level = nullptr;
  Vec3 gravity{0};
};

TEST_P(CutterTest, OneSwipeCutsTheShapeAndHandsThePiecesOnAfterTheInterstitial) {
  GameObject* cutterObject = engine::PoolManager::Spawn(engine::Prefabs::Load(GetParam()), level->transform());
  auto* cutter = cutterObject->GetComponent<ShapeCutter>();
  ASSERT_TRUE(cutter->JellyCutter && cutter->JellyPiecesParent);
  GameObject* pieces = cutter->JellyPiecesParent.get();
  std::vector<GameObject*> all;
  for (engine::Transform* t : pieces->transform()->children()) all.push_back(t->gameObject());
  ASSERT_GE(all.size(), 7u);
  // Every piece lies under its own cell of the cutter, is held still and is a jelly piece.
  engine::Transform* press = cutter->JellyCutter->transform()->Find("Press");
  ASSERT_NE(press, nullptr);
  for (size_t i = 0; i < all.size(); ++i) {
    engine::Transform* cell = press->Find("Cell" + std::to_string(i));
    ASSERT_NE(cell, nullptr) << i;
    Vec3 a = all[i]->transform()->position(), b = cell->position();
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
    EXPECT_EQ(all[i]->tag, "JellyPiece");
    EXPECT_EQ(all[i]->layer, 11);
    EXPECT_TRUE(all[i]->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_NE(all[i]->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::None);
    all[i]->AddComponent<RiseMeter>();
  }
  EXPECT_FALSE(pieces->activeSelf());

  // A swipe in the first second is never seen, even one that left its flag up.
  Frames(10);
  input->swipeDown = true;
  Frames(40);
  EXPECT_FALSE(cutter->isCut);
  StepUntil([&] { return cutter->armed(); }, 60);
  EXPECT_FALSE(input->swipeDown);
  EXPECT_TRUE(input->IsSwiping);
  EXPECT_FALSE(cutter->isCut);

  SwipeDown();
  EXPECT_TRUE(cutter->isCut);
  EXPECT_FALSE(input->IsSwiping);
  ASSERT_TRUE(StepUntil([&] { return pieces->activeSelf(); }, 60));
  EXPECT_FALSE(level->IngredientSpreadComplete->activeSelf());
  for (GameObject* p : all) {
    EXPECT_EQ(p->GetComponent<engine::Renderer>()->sharedMaterial()->color(), kPileColour) << "piling colours";
  }
  EXPECT_EQ(engine::Physics::gravity(), gravity * 6.0f);
  for (GameObject* p : all) {
    auto* body = p->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
  }
  // Gravity holds at six times until the exit, then comes back.
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    ASSERT_EQ(engine::Physics::gravity(), gravity * 6.0f) << "frame " << i;
  }
  ASSERT_TRUE(StepUntil([&] { return engine::Physics::gravity() == gravity; }, 30));
  std::map<int, int> impulses;
  for (GameObject* p : all) {
    auto* body = p->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    float impulse = body->mass() * p->GetComponent<RiseMeter>()->fastest;
    EXPECT_GE(impulse, 75 - 0.5f);
    EXPECT_LE(impulse, 125 + 0.5f);
    ++impulses[static_cast<int>(impulse)];
  }
  // Each piece drew its own.
  EXPECT_GT(impulses.size(), 1u);

  // The step is closed, then the interstitial; its continuation hands the pieces over.
  ASSERT_TRUE(StepUntil([&] { return level->currentLevelState == LevelStates::SCRAPPING; }, 120));
  ASSERT_EQ(ClosedSteps(), (std::vector<std::string>{"regular_cut"}));
  EXPECT_EQ(level->JellySpreadToScrap.get(), pieces);
  EXPECT_EQ(engine::Time::timeScale(), 1);

  SwipeDown();
  Frames(120);
  EXPECT_EQ(level->currentLevelState, LevelStates::SCRAPPING);
  EXPECT_EQ(ClosedSteps().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, CutterTest,
                         ::testing::Values("Tools/GridCut", "Tools/StarCut", "Tools/PoopCut", "Tools/FlowerCut",
                                           "Tools/HeartCut", "Tools/DiamondCut", "Tools/FidgetPopCut"),
                         [](const auto& info) { return std::string(info.param + 6); });

TEST(CutterTemplates, AreBuiltAnewAtEverySpawn) {
  for (const char* path : {"Tools/GridCut", "Tools/StarCut", "Tools/PoopCut", "Tools/FlowerCut", "Tools/HeartCut",
                           "Tools/DiamondCut", "Tools/FidgetPopCut"})
    EXPECT_TRUE(engine::PoolManager::IsFreshEachSpawn(engine::Prefabs::Load(path))) << path;
}

}  // namespace
}  // namespace game::testing
