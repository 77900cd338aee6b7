// The six regular templates as the level flow needs them: every object of the flow filled in, the
// board tagged "Ground" at the jelly's height, the crumbs, the smash pieces by kind, the cup, and
// liquids with a material for every sub-mesh of the pile, spread, roll and heaps.
#include <string>

#include "RegularFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/levels/regular/ChocolateSmash.h"
#include "game/levels/regular/IngredientLiquidMix.h"
#include "game/levels/regular/IngredientPiece.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/PaperCup.h"
#include "game/tools/MeshMorphing.h"
#include "game/tools/ShapesMorphers.h"
#include "game/tools/SpatulaManager.h"

namespace game::testing {
namespace {

using engine::GameObject;

class RegularTemplateTest : public RegularFixture {};

TEST_F(RegularTemplateTest, EveryIngredientsTemplateHoldsWhatItsFlowDrives) {
  for (IngredientType type : content::regular::TemplateTypes()) {
    SCOPED_TRACE(content::regular::TypeName(type));
    engine::LogCapture log;
    IngredientLevelManager* flow = Load(type);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(flow->ingredientType, type);
    EXPECT_NE(flow->transform()->parent(), nullptr) << "what the flow spawns goes with the level";
    for (auto* field : {&flow->OpeningStage, &flow->PouringStage, &flow->liquidOnGround, &flow->SmashedJellyPieces,
                        &flow->FinalSmashedJellies, &flow->JellyPile, &flow->IngredientSpread,
                        &flow->IngredientSpreadComplete, &flow->PaperCups})
      EXPECT_TRUE(*field);
    EXPECT_TRUE(flow->SpatulaManager && flow->boundry && flow->effectsBoundry);
    EXPECT_TRUE(flow->GridCut && flow->StarCut && flow->PoopCut && flow->FlowerCut && flow->HeartCut &&
                flow->DiamondCut && flow->FidgetPopCut && flow->Roll && flow->SmashPrefab);
    EXPECT_TRUE(flow->boundry->isTrigger());
    EXPECT_EQ(flow->SpatulaManager->SpatulaPosition, engine::Vec3(0, -1.5f, 0)) << "piling comes back to the board";

    GameObject* ground = nullptr;
    for (GameObject* g : engine::GameObject::FindGameObjectsWithTag("Ground"))
      if (g->transform()->IsChildOf(Template()->transform())) ground = g;
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(ground->GetComponent<engine::Collider>()->bounds().max().y, -1.5f, 1e-4f);

    // The puddle: a trigger hull until piling, with its pile morpher off and its splash.
    auto* puddle = flow->liquidOnGround->GetComponent<engine::MeshCollider>();
    ASSERT_NE(puddle, nullptr);
    EXPECT_TRUE(puddle->isTrigger() && puddle->convex());
    EXPECT_FALSE(flow->liquidOnGround->GetComponent<PileShapesMorpher>()->enabled());
    EXPECT_EQ(flow->liquidOnGround->GetComponent<engine::Renderer>()->sharedMaterial()->shader()->name(), "Liquid");

    // Hidden crumbs in the first child of the loose pieces.
    engine::Transform* crumbs = flow->SmashedJellyPieces->transform()->GetChild(0);
    ASSERT_NE(crumbs, nullptr);
    ASSERT_GT(crumbs->childCount(), 0);
    for (engine::Transform* c : crumbs->children()) {
      ASSERT_TRUE(c->GetComponent<IngredientPiece>());
      EXPECT_FALSE(c->GetComponent<engine::Renderer>()->enabled());
    }

    // The smash piece: soft ones morph, hard ones break in five hits; all soak up the liquid on
    // the "Ingredient" layer.
    GameObject* copy = engine::PoolManager::Spawn(flow->SmashPrefab, Template()->transform());
    Frames(1);
    const bool hard = IngredientLevelManager::IsHard(type);
    auto smashes = copy->GetComponentsInChildren<ChocolateSmash>(true);
    auto morphs = copy->GetComponentsInChildren<MeshMorphing>(true);
    EXPECT_EQ(smashes.empty(), !hard);
    EXPECT_EQ(morphs.empty(), hard);
    for (ChocolateSmash* s : smashes) {
      EXPECT_EQ(s->maxHits, 5);
      EXPECT_GE(s->pieces.size(), 3u);
      EXPECT_EQ(s->gameObject(), copy) << "on the copy's root";
    }
    for (MeshMorphing* m : morphs) {
      EXPECT_TRUE(m->PieceCube && m->MainSmashedPrefab);
      EXPECT_EQ(m->smashedPrefabHeight, -1.5f);
    }
    auto mixes = copy->GetComponentsInChildren<IngredientLiquidMix>(true);
    ASSERT_FALSE(mixes.empty());
    for (IngredientLiquidMix* mix : mixes)
      for (auto& r : mix->meshRenderers) EXPECT_EQ(r->sharedMaterials().back()->shader()->name(), "Mix");
    const int ingredient = engine::LayerMask::NameToLayer("Ingredient");
    EXPECT_GE(ingredient, 0);
    for (GameObject* g : {smashes.empty() ? morphs[0]->gameObject() : smashes[0]->gameObject()})
      EXPECT_EQ(g->layer, ingredient);

    // The cup: open, tagged, models first, drop boxes, six roll points, hidden effects and lid.
    PaperCup* cup = flow->PaperCups->GetComponentInChildren<PaperCup>(true);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->gameObject()->tag, "Cup");
    EXPECT_EQ(cup->transform()->GetChild(0)->gameObject()->name, "CupHolder");
    EXPECT_FALSE(cup->transform()->GetChild(0)->GetComponentsInChildren<engine::BoxCollider>(true).empty());
    EXPECT_TRUE(cup->cubeDropPoint && cup->cubeDropPoint->GetComponent<engine::Collider>());
    EXPECT_EQ(cup->rollDropPoints.size(), 6u);
    EXPECT_TRUE(cup->toppingSpawnPoint && cup->boundry);
    for (auto* hidden : {&cup->rollCollider, &cup->stinkEffects, &cup->fireEffects})
      EXPECT_TRUE(*hidden && !(*hidden)->activeSelf());
    EXPECT_FALSE(flow->PaperCups->activeSelf());
    engine::Destroy(Template());
    Frames(1);
  }
}

// The counter's well is open while a regular level lives, and covered again when it goes.
TEST_F(RegularTemplateTest, TheCounterWellIsOpenWhileTheLevelLives) {
  engine::Instantiate(engine::Prefabs::Load("LevelScene/Restaurant"));
  engine::Ref<GameObject> cover = engine::GameObject::Find("Counter Well Cover");
  ASSERT_TRUE(cover);
  Load(IngredientType::Cookie);
  EXPECT_FALSE(cover->activeSelf());
  engine::Destroy(Template());
  Frames(1);
  EXPECT_TRUE(cover->activeSelf());
}

// Every liquid has a piling and a smashing material for each sub-mesh that takes them: the pile
// and spread surfaces, the roll strips and the soft pieces' heaps.
TEST_F(RegularTemplateTest, LiquidsColourEverySubMeshOfThePileRollAndHeaps) {
  IngredientLevelManager* flow = Load(IngredientType::Jelly);
  auto subMeshes = [](GameObject* g) {
    auto* filter = g->GetComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh()->subMeshCount() : 0;
  };
  int piling = std::max(subMeshes(flow->JellyPile.get()), subMeshes(flow->IngredientSpread.get()));
  GameObject* roll = engine::PoolManager::Spawn(flow->Roll, Template()->transform());
  for (auto* r : roll->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
    piling = std::max(piling, r->sharedMesh()->subMeshCount());
  GameObject* heap = engine::Instantiate(engine::Prefabs::Load("Regular/Heaps/Jelly"));
  const int smashing = subMeshes(heap);
  EXPECT_EQ(piling, 2);
  EXPECT_EQ(smashing, 2);
  const auto& liquids = LiquidManager::Instance()->liquidProperties;
  ASSERT_FALSE(liquids.empty());
  for (const auto& l : liquids) {
    EXPECT_GE(l.pilingMaterial.size(), static_cast<size_t>(piling)) << l.name;
    EXPECT_GE(l.smashingMaterial.size(), static_cast<size_t>(smashing)) << l.name;
  }
  // And the flow hands them on as they are.
  flow->pilingMaterialProperties = liquids[1].pilingMaterial;
  flow->SetPilingMaterial(flow->IngredientSpread.get());
  EXPECT_EQ(flow->IngredientSpread->GetComponent<engine::Renderer>()->sharedMaterial()->color(),
            liquids[1].pilingMaterial[0].colour);
  auto* rolling = roll->GetComponent<JellyRolling>();
  rolling->SetMaterial(liquids[1].pilingMaterial, nullptr);
  auto* strip = roll->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  EXPECT_EQ(strip->sharedMaterials()[1]->color(), liquids[1].pilingMaterial[1].colour);
}

}  // namespace
}  // namespace game::testing
