// "PourDemo": the regular level's pouring stage on its own, seen through the pouring shot. Three
// opened jelly pieces stand on the counter; the hand takes the bottle of one liquid (chosen by the
// seed), it comes in, and the player holds the finger down to pour and drags to move it. The
// puddle grows and the pieces under the stream soak up the liquid; three seconds of pouring end
// the stage, the bottle leaves and the hands take the spatulas. Play it with
// data/scripts/pour_demo.txt.
#include <string>
#include <vector>

#include "content/demos/ToolDemoStage.h"
#include "content/levels/LevelKit.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/Surfaces.h"
#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/catalogues/CatalogueData.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/IngredientLiquidMix.h"
#include "game/ui/UIController.h"

using namespace engine;
using content::demos::DemoLog;

namespace {

const Vec3 kPieces[] = {{0.1f, 0, -0.35f}, {-0.25f, 0, 0.1f}, {0.2f, 0, 0.45f}};
constexpr Color kJelly{0.93f, 0.28f, 0.4f, 1};

// Plays the regular level flow's part in pouring: the liquid set-up, the hand, the bottle's entry.
class PourDemoDriver : public Component {
 public:
  game::IngredientLevelManager* level = nullptr;
  game::BottleController* bottle = nullptr;
  std::vector<game::LiquidProperties> liquids;
  int liquidIndex = 0;  // the seed's pick; a test may change it before the start

  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    DemoLog log("PourDemo");
    co_await WaitSeconds{0.5f};
    if (liquids.empty()) {
      log("no liquids to pour");
      co_return;
    }
    level->currentLevelState = game::LevelStates::POURING;
    if (auto* ui = game::UIController::Instance(); ui && ui->progressBar)
      ui->progressBar->gameObject()->SetActive(true);
    const game::LiquidProperties& liquid = liquids[static_cast<size_t>(liquidIndex) % liquids.size()];
    // The puddle's material is the one the flow and the bottle set the liquid's speed on.
    if (auto* puddle = level->liquidOnGround->GetComponent<Renderer>()) level->liquidMixMaterial = puddle->material();
    game::IngredientLiquidMix::SetLiquidOnPieces(level->IngredientPieces, level->ingredientType, liquid);
    bottle->SetLiquid(liquid);
    log("the hand takes the bottle of " + liquid.name);
    co_await bottle->MoveHandToBottle();
    bottle->StartStage();
    while (!bottle->inputEnabled) co_await NextFrame{};
    log("bottle in: hold to pour");
    while (bottle->Ctimer < bottle->CompleteTime / 2) co_await NextFrame{};
    log("half poured");
    // The bottle's stage end, then the flow goes on to smashing: the hands take the spatulas.
    while (level->currentLevelState != game::LevelStates::SMASHING) co_await NextFrame{};
    log("poured");
  }
};

GameObject* OpenedPiece(Transform* parent, const Vec3& at) {
  static MadeAsset made([] { return content::tools::Dome(0.24f, 0.28f, 10, 28); });
  auto dome = made.Get();  // drawn and collided with
  auto mix = std::make_shared<Material>("Mix");
  mix->SetColor("_BaseColor", kJelly);
  GameObject* go = content::tools::Part("Jelly", parent, dome, mix, at);
  go->layer = content::regular::kIngredientLayer;
  auto* collider = go->AddComponent<MeshCollider>();
  collider->SetConvex(true);
  collider->SetSharedMesh(dome);
  auto* soak = go->AddComponent<game::IngredientLiquidMix>();
  soak->meshRenderers.emplace_back(go->GetComponent<Renderer>());
  // The lower part soaks; the top keeps the jelly's own colour.
  soak->dissolveHeight = 0.14f;
  soak->maxDissolveInterpolation = 0.85f;
  soak->dissolveSpeed = 1.2f;
  return go;
}

void Build(Scene&) {
  content::demos::ToolStage stage = content::demos::BuildToolStage(8, true);
  game::IngredientLevelManager* level = stage.level;
  Transform* root = stage.root->transform();

  level->effectsBoundry = content::levels::Area("EffectsBoundry", root, Vec3(0), {1.6f, 0.1f, 1.6f});

  // The puddle starts as a small pool under the stream and is hidden until the first pour.
  GameObject* puddle = content::tools::BuildPuddle(root, {1, 1, 1, 1}, {});
  puddle->transform()->SetLocalPosition({0, 0.005f, 0});
  puddle->transform()->SetLocalScale({0.08f, 1, 0.08f});
  puddle->GetComponent<Renderer>()->SetSharedMaterial(std::make_shared<Material>("Liquid"));
  puddle->SetActive(false);
  level->liquidOnGround = puddle;

  for (const Vec3& at : kPieces) level->IngredientPieces.emplace_back(OpenedPiece(root, at));

  // The flow goes on to smashing once the pouring ends, with the hands on the spatulas.
  content::demos::AddSpatulaRig(stage);

  GameObject* stageObject = content::demos::Group("PouringStage", root);
  level->PouringStage = stageObject;
  auto* bottle =
      Instantiate(Prefabs::Load("Regular/Bottle"), stageObject->transform())->GetComponent<game::BottleController>();

  auto* driver = stage.root->AddComponent<PourDemoDriver>();
  driver->level = level;
  driver->bottle = bottle;
  driver->liquids = game::CatalogueData::Load<game::LiquidProperties>();
  driver->liquidIndex = Random::Range(0, 1 << 16);
}

const bool registered = [] {
  SceneManager::Register("PourDemo", Build);
  return true;
}();

}  // namespace
