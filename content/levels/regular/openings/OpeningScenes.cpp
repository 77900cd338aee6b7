// A small scene per opening ("Openings/Cookie", ...): the counter, the level scene's cameras,
// input, feedback and sound services, the screen controller with its progress bar, a floor
// tagged "Ground", and a level root holding the regular level flow, the opening and the parent of
// loose smashed pieces. The tests drive these with scripted touches; `--scene` shows them.
#include <string>

#include "content/ui/Interface.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/PoolManager.h"
#include "game/core/CameraManager.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/ProgressBar.h"
#include "game/levels/regular/BananaCut.h"
#include "game/levels/regular/BananaPeeling.h"
#include "game/levels/regular/CakeCutting.h"
#include "game/levels/regular/ChocolateOpening.h"
#include "game/levels/regular/CookieOpening.h"
#include "game/levels/regular/DoritoOpening.h"
#include "game/levels/regular/HotDogOpening.h"
#include "game/levels/regular/HotPepperSpawning.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/JellyPeeling.h"
#include "game/levels/regular/MnMOpening.h"
#include "game/levels/regular/PizzaOpening.h"
#include "game/levels/regular/PoopSpawning.h"
#include "game/levels/regular/ScoopController.h"
#include "game/levels/regular/WatermelonSlicing.h"
#include "game/ui/UIController.h"

using namespace engine;

namespace content::openings {
namespace {

// Stands in for the level flow's start of the opening in these scenes: on its first frame it
// turns to the shot the ingredient loads under, shows the gameplay screen with five stage dots and
// the progress bar,
// and starts the opening as the flow would, its routine hosted on the flow.
class OpeningStarter : public Component {
 public:
  int camera = 11;
  Ref<game::IngredientLevelManager> flow;
  Ref<GameObject> opening;

  void OnStart() override {
    if (auto* cameras = game::CameraManager::Instance()) cameras->ActivateCamera(camera);
    if (auto* ui = game::UIController::Instance()) {
      if (ui->GameplayScreen) ui->GameplayScreen->SetActive(true);
      ui->SetStageProgress(5);
      if (ui->progressBar) ui->progressBar->gameObject()->SetActive(true);
    }
    if (!flow || !opening) return;
    if (auto* o = opening->GetComponent<game::JellyPeeling>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::WatermelonSlicing>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::BananaPeeling>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::CookieOpening>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::DoritoOpening>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::ChocolateOpening>()) o->StartStage();
    if (auto* o = opening->GetComponent<game::MnMOpening>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::PizzaOpening>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::HotDogOpening>()) o->StartStage();
    if (auto* o = opening->GetComponent<game::CakeCutting>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::PoopSpawning>()) flow->StartRoutine(o->StartStage());
    if (auto* o = opening->GetComponent<game::HotPepperSpawning>()) flow->StartRoutine(o->StartStage());
    // A scoop level starts with the flavour's pick: the first flavour's look.
    if (auto* o = opening->GetComponent<game::ScoopController>()) {
      game::ScoopProperties vanilla;
      vanilla.name = "Vanilla";
      vanilla.scoopMaterial.colour = {1, 0.95f, 0.84f, 1};
      o->StartStage(vanilla);
    }
  }
};

GameObject* Add(const char* path, Transform* parent = nullptr) { return Instantiate(Prefabs::Load(path), parent); }

void BuildServices() {
  Add("LevelScene/Restaurant");
  Add("LevelScene/Cameras");
  GameObject::Create("InputManager")->AddComponent<game::InputManager>();
  GameObject::Create("PhysicsManager")->AddComponent<game::PhysicsManager>();
  Add("LevelScene/EffectController");
  Add("LevelScene/Hands");
  Add("Managers/SoundManager");
  Add("Managers/HapticFeedbackController");
  content::ui::BuildInterface(*GameObject::Create("UIController")->AddComponent<game::UIController>());

  GameObject* ground = GameObject::Create("Ground");
  ground->tag = "Ground";
  auto* floor = ground->AddComponent<BoxCollider>();
  floor->SetSize({12, 1, 5.4f});
  floor->SetCenter({0, -0.5f, 0});
}

void BuildOpeningScene(const char* openingPath, int camera, game::IngredientType type) {
  BuildServices();
  GameObject* level = GameObject::Create("Level");
  auto* flow = level->AddComponent<game::IngredientLevelManager>();
  flow->ingredientType = type;
  GameObject* opening = Add(openingPath, level->transform());
  opening->name = "OpeningStage";
  flow->OpeningStage = opening;
  flow->SmashedJellyPieces = GameObject::Create("SmashedJellyPieces", level->transform());
  auto* starter = level->AddComponent<OpeningStarter>();
  starter->camera = camera;
  starter->flow = flow;
  starter->opening = opening;
}

// The loose pieces side by side on the counter, to look at: a jelly cube, a chip, watermelon
// chunks thrown by three spawns of their thrower, and a banana round whole and squashed.
void BuildPiecesScene() {
  BuildServices();
  GameObject* level = GameObject::Create("Level");
  auto* flow = level->AddComponent<game::IngredientLevelManager>();
  GameObject* loose = GameObject::Create("SmashedJellyPieces", level->transform());
  flow->SmashedJellyPieces = loose;
  auto* starter = level->AddComponent<OpeningStarter>();
  Instantiate(Prefabs::Load("Levels/Regular/Openings/JellyCube"), {0, 0.3f, -1.0f}, QuatIdentity);
  Instantiate(Prefabs::Load("Levels/Regular/Openings/Chip"), {0, 0.3f, -0.5f}, QuatIdentity);
  for (int i = 0; i < 3; ++i)
    PoolManager::Spawn(Prefabs::Load("Levels/Regular/Pieces/WatermelonChunk"),
                       {0.3f * i - 0.3f, 0.4f, 0.1f + 0.25f * i}, QuatIdentity, loose->transform());
  Instantiate(Prefabs::Load("Levels/Regular/Pieces/BananaSlice"), {0, 0.3f, 0.9f}, QuatIdentity);
  GameObject* squashed =
      Instantiate(Prefabs::Load("Levels/Regular/Pieces/BananaSlice"), {0, 0.3f, 1.35f}, QuatIdentity);
  auto* cut = squashed->GetComponent<game::BananaCut>();
  cut->bananaPiece->SetActive(false);
  cut->bananaSmash->SetActive(true);
  (void)starter;
}

using game::IngredientType;
struct SceneRow {
  const char* scene;
  const char* opening;
  int camera;  // the shot the ingredient loads under: the jelly's pouring shot, the scoop's, else the opening shot
  IngredientType type;
};
const SceneRow kScenes[] = {
    {"Openings/Jelly", "Levels/Regular/Openings/Jelly", 8, IngredientType::Jelly},
    {"Openings/Watermelon", "Levels/Regular/Openings/Watermelon", 11, IngredientType::Watermelon},
    {"Openings/Banana", "Levels/Regular/Openings/Banana", 11, IngredientType::Banana},
    {"Openings/Cookie", "Levels/Regular/Openings/Cookie", 11, IngredientType::Cookie},
    {"Openings/Doritos", "Levels/Regular/Openings/Doritos", 11, IngredientType::Doritos},
    {"Openings/Chocolate", "Levels/Regular/Openings/Chocolate", 11, IngredientType::Chocolate},
    {"Openings/MNM", "Levels/Regular/Openings/MNM", 11, IngredientType::MNM},
    {"Openings/Pizza", "Levels/Regular/Openings/Pizza", 11, IngredientType::Pizza},
    {"Openings/Donut", "Levels/Regular/Openings/Donut", 11, IngredientType::Donut},
    {"Openings/HotDog", "Levels/Regular/Openings/HotDog", 11, IngredientType::HotDog},
    {"Openings/Cake", "Levels/Regular/Openings/Cake", 11, IngredientType::Cake},
    {"Openings/Poop", "Levels/Regular/Openings/Poop", 11, IngredientType::Poop},
    {"Openings/HotPepper", "Levels/Regular/Openings/HotPepper", 11, IngredientType::HotPepper},
    {"Openings/Scoop", "Levels/Regular/Openings/Scoop", 20, IngredientType::Scoop},
};

const bool registered = [] {
  for (const SceneRow& row : kScenes)
    SceneManager::Register(row.scene, [&row](Scene&) { BuildOpeningScene(row.opening, row.camera, row.type); });
  SceneManager::Register("Openings/Pieces", [](Scene&) { BuildPiecesScene(); });
  return true;
}();

}  // namespace
}  // namespace content::openings
