// The ingredient pick and the scoop level load over simulated frames in the real "Level" scene,
// with level templates of the tests' own: the camera, the frame the level spawns in, the
// first-level loading screen, the level flow's start, the level it replaces, and a template that
// does not exist.
#include <cmath>

#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/ScoopManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MainManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/ScoopController.h"
#include "game/ui/UIController.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

constexpr int kJelly = 0, kMnM = 3, kCookie = 4, kScoop = 12;  // ids of the shipped ingredients
constexpr double kFrame = 1.0 / 60;

class LoadIngredientTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Templates of the tests' own for two ingredients and the scoop levels.
    for (const char* path : {"Levels/Regular/Jelly", "Levels/Regular/Cookie", "Levels/Regular/Scoop"})
      engine::Prefabs::Register(path, [path] {
        engine::GameObject* level = engine::GameObject::Create(path);
        auto* flow = engine::GameObject::Create("Flow", level->transform())->AddComponent<IngredientLevelManager>();
        flow->OpeningStage = engine::GameObject::Create("OpeningStage", level->transform());
        flow->OpeningStage->AddComponent<ScoopController>();
        return level;
      });
    ASSERT_TRUE(BootToLevel());
    ingredients = IngredientManager::Instance();
    main = MainManager::Instance();
    ASSERT_TRUE(ingredients && main && CameraManager::Instance());
    ASSERT_EQ(ingredients->RecordName(kJelly), "Jelly");
    ASSERT_EQ(ingredients->RecordName(kCookie), "Cookie");
  }

  IngredientLevelManager* Flow() const {
    return ingredients->loadedIngredient
               ? ingredients->loadedIngredient->GetComponentInChildren<IngredientLevelManager>(true)
               : nullptr;
  }
  // The flow goes live 0.1 s after Init.
  bool Started() const {
    auto* flow = Flow();
    return flow && flow->hasStarted;
  }
  ScoopController* Scoop() const {
    auto* flow = Flow();
    return flow && flow->OpeningStage ? flow->OpeningStage->GetComponent<ScoopController>() : nullptr;
  }
  bool LoadingScreenShown() const { return main->firstLevelLoadingScreen->activeSelf(); }
  static double Now() { return engine::Time::time(); }

  IngredientManager* ingredients = nullptr;
  MainManager* main = nullptr;
};

TEST_F(LoadIngredientTest, JellyOrNotOnTheFirstLevelAndLater) {
  struct Case {
    int id;
    int levelCount;
    int camera;
    double spawnAfter, startAfter;  // seconds from the pick to the spawn and to the flow going live
  };
  const Case cases[] = {
      {kJelly, 1, 8, 0.1, 0.2},
      {kJelly, 0, 8, 0.0, 0.4},
      {kCookie, 1, 11, 1.0, 1.1},
      {kCookie, 0, 11, 1.0, 1.4},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(ingredients->RecordName(cs.id) + " at level count " + std::to_string(cs.levelCount));
    LevelManager::LEVELCOUNT.Set(cs.levelCount);
    engine::Ref<engine::GameObject> previous = engine::GameObject::Create("PreviousLevel");
    ingredients->loadedIngredient = previous;
    main->ToggleFirstLevelLoadingScreen(true);
    eng->Step();
    ASSERT_TRUE(LoadingScreenShown());

    double pick = Now();
    ingredients->Select(cs.id);
    EXPECT_EQ(CameraManager::Instance()->activeCamera(), cs.camera);
    EXPECT_EQ(ingredients->loadedIngredient.get() != nullptr, cs.spawnAfter == 0)
        << "the old level goes at once; the new one comes after the wait";
    eng->Step();
    EXPECT_FALSE(previous) << "the previous level is destroyed";

    double spawned = -1, started = -1;
    ASSERT_TRUE(StepUntil([&] {
      if (spawned < 0 && ingredients->loadedIngredient) spawned = Now();
      if (started < 0 && Started()) started = Now();
      return started >= 0;
    }));
    if (cs.spawnAfter == 0) spawned = pick;
    EXPECT_NEAR(spawned - pick, cs.spawnAfter, 1.5 * kFrame);
    EXPECT_NEAR(started - pick, cs.startAfter, 1.5 * kFrame);
    EXPECT_TRUE(StepUntil([&] { return Flow()->currentLevelState == LevelStates::OPENING; }, 3))
        << "live, it opens its ingredient at its next physics step";

    // Only the first level hides the first-level loading screen (it goes 0.3 s after being told).
    eng->RunFrames(30);
    EXPECT_EQ(LoadingScreenShown(), cs.levelCount != 0);
    main->firstLevelLoadingScreen->SetActive(false);
  }
}

TEST_F(LoadIngredientTest, FinishingTheLevelRemovesItsObject) {
  LevelManager::LEVELCOUNT.Set(1);
  ingredients->Select(kJelly);
  ASSERT_TRUE(StepUntil([&] { return Started(); }));
  engine::Ref<engine::GameObject> level = ingredients->loadedIngredient;
  ingredients->FinishLevel();
  EXPECT_FALSE(ingredients->loadedIngredient);
  eng->Step();
  EXPECT_FALSE(level);
  ingredients->FinishLevel();  // nothing loaded: nothing happens
}

// A template that does not exist: the keys and waits happen, one error names the record and the
// path, nothing is spawned or started, and the first level's loading screen still goes.
TEST_F(LoadIngredientTest, AMissingTemplateLoadsNoLevel) {
  // Every shipped record has a template: this one is made to name none.
  ingredients->ingredientProperties[kMnM].ingredientPrefab = "Regular/Missing";
  for (int levelCount : {0, 1}) {
    SCOPED_TRACE("level count " + std::to_string(levelCount));
    LevelManager::LEVELCOUNT.Set(levelCount);
    main->ToggleFirstLevelLoadingScreen(true);
    eng->Step();
    engine::Prefs::SetInt("Ingredient_Candy Buttons", 1);
    engine::LogCapture log;
    ingredients->Select(kMnM);
    EXPECT_EQ(engine::Prefs::GetInt("Ingredient_Candy Buttons_New"), 1);
    EXPECT_EQ(CameraManager::Instance()->activeCamera(), 11);
    eng->RunFrames(59);
    EXPECT_EQ(log.Count("Levels/Regular/Missing"), 0) << "not before the wait";
    eng->RunFrames(2);
    EXPECT_EQ(log.Count("'Levels/Regular/Missing' of 'Candy Buttons' does not exist"), 1);
    EXPECT_FALSE(ingredients->loadedIngredient);
    eng->RunFrames(30);
    EXPECT_EQ(LoadingScreenShown(), levelCount != 0);
    main->firstLevelLoadingScreen->SetActive(false);
  }
}

TEST_F(LoadIngredientTest, TheScoopLevelLoadsWithItsFlavour) {
  ScoopManager* scoops = ScoopManager::Instance();
  ASSERT_NE(scoops, nullptr);
  engine::Ref<engine::GameObject> previous = engine::GameObject::Create("PreviousLevel");
  ingredients->loadedIngredient = previous;
  double pick = Now();
  scoops->Select(1);
  EXPECT_EQ(engine::Prefs::GetInt("Scoop_" + scoops->RecordName(1) + "_New"), 1);
  EXPECT_EQ(CameraManager::Instance()->activeCamera(), 20);
  eng->Step();
  EXPECT_FALSE(previous);
  // The scoop stage starts with the flavour picked: its look, and its textures for the flow.
  const ScoopProperties& flavour = scoops->scoopProperties[1];
  ASSERT_TRUE(StepUntil([&] { return Scoop() && Flow()->scoopSmashedTexture == flavour.smashingTexture; }));
  EXPECT_NEAR(Now() - pick, 1.0, 1.5 * kFrame);
  EXPECT_EQ(ingredients->loadedIngredient->name, "Levels/Regular/Scoop");
  EXPECT_EQ(Scoop()->scoopMaterial.colour, flavour.scoopMaterial.colour);
  // Init came first: the flow goes live 0.1 s later, and a scoop level opens nothing itself.
  ASSERT_TRUE(StepUntil([&] { return Started(); }, 10));
  EXPECT_NEAR(Now() - pick, 1.1, 1.5 * kFrame);
}

// The scoop levels' own ingredient, once unlocked (every item unlocked), is offered in the
// ingredient panel: its pick asks for a flavour rather than loading a level that never opens, and
// the flavour's pick loads the scoop level with it.
TEST_F(LoadIngredientTest, TheScoopIngredientAsksForItsFlavour) {
  ASSERT_EQ(ingredients->ingredientProperties[kScoop].ingredientType, IngredientType::Scoop);
  UIController* ui = UIController::Instance();
  ASSERT_TRUE(ui && ui->ScoopMenu);
  ui->ScoopMenu->SetActive(false);
  LevelManager::LEVELCOUNT.Set(5);
  ingredients->SetItemUnlock(kScoop, 1);
  ingredients->Select(kScoop);
  eng->RunFrames(120);
  EXPECT_TRUE(ui->ScoopMenu->activeSelf()) << "the flavour panel is shown";
  EXPECT_FALSE(ingredients->loadedIngredient) << "no level without a flavour";
  ScoopManager::Instance()->Select(2);
  ASSERT_TRUE(StepUntil([&] { return Scoop() && Started(); }, 120));
  EXPECT_EQ(Flow()->scoopSmashedTexture, ScoopManager::Instance()->scoopProperties[2].smashingTexture);
}

// The scoop level's load is a routine of the scoop catalogue: stopping the ingredient
// catalogue's routines spares it, stopping the scoop catalogue's ends it.
TEST_F(LoadIngredientTest, TheScoopLevelLoadIsHostedOnTheScoopCatalogue) {
  ScoopManager* scoops = ScoopManager::Instance();
  scoops->Select(0);
  eng->Step();
  ingredients->StopAllRoutines();
  ASSERT_TRUE(StepUntil([&] { return Flow() != nullptr; }, 90));
  ingredients->FinishLevel();
  scoops->Select(0);
  eng->Step();
  scoops->StopAllRoutines();
  eng->RunFrames(90);
  EXPECT_FALSE(ingredients->loadedIngredient);
}

}  // namespace
}  // namespace game::testing
