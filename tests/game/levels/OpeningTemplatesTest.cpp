// The shipped ingredient records against the regular templates: each names a template whose flow
// has the record's type and whose opening stage carries that type's opening; and the hard
// openings' smashing targets as the flow counts them from what the opening spawned.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "OpeningFixture.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/IngredientManager.h"
#include "game/levels/regular/BananaPeeling.h"
#include "game/levels/regular/CakeCutting.h"
#include "game/levels/regular/ChocolateOpening.h"
#include "game/levels/regular/CookieOpening.h"
#include "game/levels/regular/DoritoOpening.h"
#include "game/levels/regular/HotDogOpening.h"
#include "game/levels/regular/HotPepperSpawning.h"
#include "game/levels/regular/JellyPeeling.h"
#include "game/levels/regular/MnMOpening.h"
#include "game/levels/regular/PizzaOpening.h"
#include "game/levels/regular/PoopSpawning.h"
#include "game/levels/regular/ScoopController.h"
#include "game/levels/regular/WatermelonSlicing.h"

namespace game::testing {
namespace {

using engine::GameObject;

// The opening each type's stage must carry.
bool CarriesItsOpening(IngredientType type, GameObject* stage) {
  switch (type) {
    case IngredientType::Jelly: return stage->GetComponent<JellyPeeling>();
    case IngredientType::Watermelon: return stage->GetComponent<WatermelonSlicing>();
    case IngredientType::Banana: return stage->GetComponent<BananaPeeling>();
    case IngredientType::MNM: return stage->GetComponent<MnMOpening>();
    case IngredientType::Cookie: return stage->GetComponent<CookieOpening>();
    case IngredientType::Doritos: return stage->GetComponent<DoritoOpening>();
    case IngredientType::HotDog: return stage->GetComponent<HotDogOpening>();
    case IngredientType::Cake: return stage->GetComponent<CakeCutting>();
    case IngredientType::Poop: return stage->GetComponent<PoopSpawning>();
    case IngredientType::Donut:
    case IngredientType::Pizza: return stage->GetComponent<PizzaOpening>();
    case IngredientType::Chocolate: return stage->GetComponent<ChocolateOpening>();
    case IngredientType::HotPepper: return stage->GetComponent<HotPepperSpawning>();
    case IngredientType::Scoop: return stage->GetComponent<ScoopController>();
    default: return false;
  }
}

class OpeningTemplatesTest : public OpeningFixture {};

TEST_F(OpeningTemplatesTest, EveryIngredientRecordNamesATemplateThatOpensItsType) {
  std::vector<IngredientProperties> records = CatalogueData::Load<IngredientProperties>();
  ASSERT_FALSE(records.empty());
  records.push_back(CatalogueData::LoadScoopLevel());
  for (const IngredientProperties& r : records) {
    SCOPED_TRACE(r.name + " -> " + r.ingredientPrefab);
    const engine::Prefab* prefab = engine::Prefabs::Find("Levels/" + r.ingredientPrefab);
    ASSERT_NE(prefab, nullptr);
    engine::LogCapture log;
    GameObject* level = engine::Instantiate(prefab);
    ASSERT_NE(level, nullptr);
    auto* flow = level->GetComponentInChildren<IngredientLevelManager>(true);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->ingredientType, r.ingredientType);
    ASSERT_TRUE(flow->OpeningStage);
    EXPECT_TRUE(CarriesItsOpening(r.ingredientType, flow->OpeningStage.get()));
    EXPECT_TRUE(flow->SmashPrefab) << "its pieces have smash copies";
    EXPECT_EQ(log.Errors(), 0);
    engine::Destroy(level);
    eng->Step();
  }
}

// The sweets and the peppers are hard: the level ends its smashing after as many hits as the
// flow's target, counted from the jar's sweets (a third fewer) or the peppers spawned.
TEST_F(OpeningTemplatesTest, TheHardDropsSetTheSmashingTargetByWhatTheySpawned) {
  struct Case {
    const char* opening;
    size_t pieces;
    int hits;  // with five hits to break each
  };
  const Case cases[] = {{"MNM", 20, 66}, {"HotPepper", 5, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opening);
    engine::SceneManager::LoadScene(std::string("Openings/") + c.opening);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == std::string("Openings/") + c.opening && Flow(); }));
    ASSERT_TRUE(StepUntil([&] { return Flow()->IngredientPieces.size() >= c.pieces; }));
    EXPECT_EQ(Flow()->IngredientPieces.size(), c.pieces);
    EXPECT_EQ(static_cast<int>(std::floor(Flow()->SmashTarget(5))), c.hits);
  }
}

}  // namespace
}  // namespace game::testing
